// game/loading_*.png: the loading overlay's spinner and its caption.
#include "registry.h"
#include "widgets_game.h"

#include <cmath>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kSpinner = 120;

// Eight marbles on a ring, fading behind the leading one, so a turn reads as motion.
void draw_spinner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double mid = kSpinner / 2.0;
    const double ring = 42, r = 12;
    for (int i = 0; i < 8; ++i) {
        const double a = -kPi / 2 + i * kPi / 4;
        const double x = mid + ring * std::cos(a), y = mid + ring * std::sin(a);
        const double fade = 0.25 + 0.75 * (i + 1) / 8.0;
        cairo_push_group(cr);
        game_ball(cr, x, y, r * (0.7 + 0.3 * (i + 1) / 8.0), i);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
    }
}

void draw_caption(Canvas& c) {
    CandyStyle style;
    style.top = hex(0xfff4c2);
    style.bottom = hex(0xf2a41c);
    style.outline = hex(0x4a2a10);
    candy_text(c, "Loading", c.width() / 2.0, c.height() / 2.0, c.width() - 8, 40, style);
}

const Register r_spinner("game/loading_spinner.png", kSpinner, kSpinner, draw_spinner);
const Register r_caption("game/loading_caption.png", 220, 64, draw_caption);

}  // namespace
}  // namespace gen
