// The desktop icon in the hicolor theme's sizes: a sea-blue tile with a groove curling into a
// hole and a chain of marbles rolling along it. Drawn on a 256-unit grid and scaled, so every
// size is the same picture; the smallest sizes leave out the finer lines.
#include "registry.h"
#include "widgets_game.h"

#include <cmath>
#include <string>

namespace gen {
namespace {

constexpr double kGrid = 256;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The groove: from the upper left, round the right side, into the hole near the middle.
Polyline groove() {
    Polyline p;
    p.cubic({34, 70}, {120, 10}, {236, 50}, {218, 142});
    p.cubic({218, 142}, {204, 214}, {96, 222}, {84, 160});
    p.cubic({84, 160}, {76, 120}, {120, 100}, {146, 128});
    return p;
}

void draw_app_icon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double scale = canvas.width() / kGrid;
    const bool small = canvas.width() < 32;
    cairo_scale(cr, scale, scale);

    // Tile with a soft edge below it.
    rounded_rect(cr, 12, 16, 232, 232, 48);
    set_color(cr, hex(0x04223a, 0.35));
    cairo_fill(cr);
    rounded_rect(cr, 12, 10, 232, 232, 48);
    {
        Pattern sea = linear(0, 10, 0, 242);
        sea.stop(0, hex(0x2fb6d8)).stop(0.55, hex(0x1479b8)).stop(1, hex(0x0b3f7a));
        cairo_set_source(cr, sea);
    }
    cairo_fill_preserve(cr);
    if (!small) {
        set_color(cr, hex(0x06294f));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        glossy_highlight(cr, 12, 10, 232, 232, 48, 0.35);
    } else {
        cairo_new_path(cr);
    }

    // Groove: dark rim, sandy channel.
    const Polyline track = groove();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    track.trace(cr);
    set_color(cr, hex(0x5a3414));
    cairo_set_line_width(cr, 44);
    cairo_stroke(cr);
    track.trace(cr);
    set_color(cr, hex(0xd9a662));
    cairo_set_line_width(cr, 32);
    cairo_stroke(cr);

    // The hole at the groove's end.
    const Point end = track.at(track.length());
    cairo_arc(cr, end.x, end.y, 24, 0, 2 * kPi);
    set_color(cr, hex(0x3a1d08));
    cairo_fill(cr);
    {
        Pattern depth = radial(end.x, end.y + 3, 2, end.x, end.y, 20);
        depth.stop(0, hex(0x000000)).stop(1, hex(0x24110a));
        cairo_arc(cr, end.x, end.y, 19, 0, 2 * kPi);
        cairo_set_source(cr, depth);
        cairo_fill(cr);
    }

    // The chain: five touching marbles from the groove's start.
    const double r = 15.5;
    const int colours[] = {1, 0, 2, 2, 3};
    for (int i = 4; i >= 0; --i) {
        const Point p = track.at(18 + i * 2 * r);
        if (!small) {
            cairo_arc(cr, p.x + 1.5, p.y + 3, r, 0, 2 * kPi);
            set_color(cr, hex(0x2a1406, 0.45));
            cairo_fill(cr);
        }
        game_ball(cr, p.x, p.y, r, colours[i]);
    }
}

const RegisterLater r_app_icons([](std::vector<Drawing>& out) {
    for (const int size : kSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        out.push_back({"icons/hicolor/" + folder + "/apps/org.pelorinta.Pelorinta.png", size, size, draw_app_icon});
    }
});

}  // namespace
}  // namespace gen
