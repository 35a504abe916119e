// game/loading_*.png: the loading overlay's spinner, its caption and its progress bar.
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

constexpr int kBarW = 260, kBarH = 30, kFillInset = 5;

// The bar's trough: a dark rounded groove with a light rim.
void draw_bar(Canvas& c) {
    cairo_t* cr = c.cr();
    pill(cr, 1.5, 1.5, kBarW - 3, kBarH - 3);
    Pattern trough = linear(0, 0, 0, kBarH);
    trough.stop(0, hex(0x0b2233)).stop(1, hex(0x163f5a));
    cairo_set_source(cr, trough);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xfff4c2, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// What fills the trough as the bytes come: shown from its left end, as wide as what has come.
void draw_fill(Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    pill(cr, 0, 0, c.width(), h);
    Pattern gold = linear(0, 0, 0, h);
    gold.stop(0, hex(0xfff4c2)).stop(0.5, hex(0xf7c84a)).stop(1, hex(0xe08a12));
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    glossy_highlight(cr, 2, 1, c.width() - 4, h * 0.45, h * 0.22, 0.45);
}

const Register r_spinner("game/loading_spinner.png", kSpinner, kSpinner, draw_spinner);
const Register r_bar("game/loading_bar.png", kBarW, kBarH, draw_bar);
const Register r_fill("game/loading_fill.png", kBarW - 2 * kFillInset, kBarH - 2 * kFillInset, draw_fill);
const Register r_caption("game/loading_caption.png", 220, 64, draw_caption);

}  // namespace
}  // namespace gen
