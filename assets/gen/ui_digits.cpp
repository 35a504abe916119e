// Digit sprites of the four number styles: digits/<style>_<d>.png.
// Every digit of a style shares one picture size and one baseline, and its ink is centred
// horizontally, so a display that puts each picture's centre on a fixed step gets an even row.
#include "registry.h"

#include <cairo.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace gen {
namespace {

struct DigitLook {
    double size;          // font size; DejaVu Sans Bold digits stand 0.729 of it
    Color top, middle, bottom;
    Color outline;
    double outline_width;  // full stroke width
    Color rim;             // a second, narrower stroke over the outline; rim.a 0 for none
    double rim_width;
    Color shadow;
    double shadow_dy;
    int shadow_blur;
    double bevel;          // depth of the light top and dark bottom edges inside the glyph
    Color bevel_light, bevel_dark;
    double gloss;          // alpha of the sheen over the upper part
    bool sparkle;          // a small bright glint near the top left
};

// Ink box of the whole digit set, so every digit shares one baseline.
struct Placement {
    double baseline;
    double top;
    double height;
};

Placement place(cairo_t* cr, const DigitLook& look, int height) {
    set_font(cr, look.size, Weight::Bold);
    cairo_text_extents_t all;
    cairo_text_extents(cr, "0123456789", &all);
    // Centre the ink with its outline; the shadow hangs below, so lift by half of it.
    const double mid = (height - look.shadow_dy) / 2.0;
    const double baseline = mid - (all.y_bearing + all.height / 2);
    return {baseline, baseline + all.y_bearing, all.height};
}

// Inside the glyph, what the glyph shifted by (dx, dy) leaves uncovered: a band along the edges
// facing away from the shift, softened and drawn in `color`.
void edge_band(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& glyph, double dx, double dy,
               int soften, const Color& color) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lcr = cairo_create(layer);
    cairo_set_source_rgba(lcr, 0, 0, 0, 1);
    glyph(lcr);
    cairo_fill(lcr);
    cairo_set_operator(lcr, CAIRO_OPERATOR_DEST_OUT);
    cairo_translate(lcr, dx, dy);
    glyph(lcr);
    cairo_fill(lcr);
    cairo_destroy(lcr);
    blur(layer, soften);

    cairo_save(cr);
    glyph(cr);
    cairo_clip(cr);
    set_color(cr, color);
    cairo_mask_surface(cr, layer, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void draw_digit(Canvas& canvas, const DigitLook& look, int digit) {
    cairo_t* cr = canvas.cr();
    const int w = canvas.width();
    const int h = canvas.height();
    const std::string text(1, static_cast<char>('0' + digit));

    const Placement at = place(cr, look, h);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double x = w / 2.0 - (e.x_bearing + e.width / 2);

    auto glyph = [&](cairo_t* c) {
        set_font(c, look.size, Weight::Bold);
        cairo_new_path(c);
        cairo_move_to(c, x, at.baseline);
        cairo_text_path(c, text.c_str());
    };
    auto stroked = [&](cairo_t* c, double width) {
        glyph(c);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, width);
        cairo_stroke_preserve(c);
        cairo_fill(c);
    };

    if (look.shadow.a > 0) {
        drop_shadow(cr, w, h, [&](cairo_t* c) { stroked(c, look.outline_width); }, 0, look.shadow_dy,
                    look.shadow_blur, look.shadow);
    }
    set_color(cr, look.outline);
    stroked(cr, look.outline_width);
    if (look.rim.a > 0) {
        set_color(cr, look.rim);
        stroked(cr, look.rim_width);
    }

    {
        Pattern fill = linear(0, at.top, 0, at.top + at.height);
        fill.stop(0, look.top).stop(0.5, look.middle).stop(1, look.bottom);
        glyph(cr);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
    }

    if (look.bevel > 0) {
        const int soften = look.bevel >= 2 ? 2 : 1;
        edge_band(cr, w, h, glyph, look.bevel * 0.5, look.bevel, soften, look.bevel_light);
        edge_band(cr, w, h, glyph, -look.bevel * 0.5, -look.bevel, soften, look.bevel_dark);
    }

    if (look.gloss > 0) {
        cairo_save(cr);
        glyph(cr);
        cairo_clip(cr);
        // A curved sheen: an ellipse whose lower rim crosses the glyph a little above the middle.
        const double cx = w / 2.0;
        const double rx = w * 0.9;
        const double ry = at.height * 0.62;
        const double cy = at.top + at.height * 0.47 - ry;
        Pattern sheen = linear(0, at.top, 0, at.top + at.height * 0.47);
        sheen.stop(0, {1, 1, 1, look.gloss}).stop(1, {1, 1, 1, look.gloss * 0.25});
        ellipse(cr, cx, cy, rx, ry);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    if (look.sparkle) {
        // A glint on the upper left shoulder of the ink.
        const double gx = x + e.x_bearing + e.width * 0.28;
        const double gy = at.top + at.height * 0.16;
        const double r = look.size * 0.05;
        cairo_save(cr);
        glyph(cr);
        cairo_clip(cr);
        Pattern glint = radial(gx, gy, 0, gx, gy, r * 2.2);
        glint.stop(0, {1, 1, 1, 0.95}).stop(0.45, {1, 1, 1, 0.6}).stop(1, {1, 1, 1, 0});
        ellipse(cr, gx, gy, r * 2.2, r * 2.2);
        cairo_set_source(cr, glint);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

// Level number in the gameplay header: plain white on a dark outline, legible over any map.
const DigitLook kLevelNum{
    .size = 38.5,
    .top = hex(0xffffff),
    .middle = hex(0xffffff),
    .bottom = hex(0xdde7f2),
    .outline = hex(0x1a2130),
    .outline_width = 5,
    .rim = {0, 0, 0, 0},
    .rim_width = 0,
    .shadow = {0, 0, 0, 0.55},
    .shadow_dy = 2,
    .shadow_blur = 3,
    .bevel = 0,
    .bevel_light = {},
    .bevel_dark = {},
    .gloss = 0,
    .sparkle = false,
};

// Running score in the header: warm gold with a bevel.
const DigitLook kLevelScore{
    .size = 41,
    .top = hex(0xfff3a6),
    .middle = hex(0xffc928),
    .bottom = hex(0xe07b00),
    .outline = hex(0x4f2a00),
    .outline_width = 5,
    .rim = {0, 0, 0, 0},
    .rim_width = 0,
    .shadow = {0.15, 0.06, 0, 0.55},
    .shadow_dy = 2,
    .shadow_blur = 3,
    .bevel = 2,
    .bevel_light = {1, 1, 0.9, 0.85},
    .bevel_dark = hex(0x8a4300, 0.75),
    .gloss = 0.3,
    .sparkle = false,
};

// Best score and map scores: cool silver-blue, smaller and quieter than the live score.
const DigitLook kLevelHScore{
    .size = 33,
    .top = hex(0xffffff),
    .middle = hex(0xd3e4f4),
    .bottom = hex(0x7d9fc4),
    .outline = hex(0x1b2f4d),
    .outline_width = 4,
    .rim = {0, 0, 0, 0},
    .rim_width = 0,
    .shadow = {0, 0.03, 0.1, 0.45},
    .shadow_dy = 1.5,
    .shadow_blur = 2,
    .bevel = 1.2,
    .bevel_light = {1, 1, 1, 0.7},
    .bevel_dark = hex(0x3d5f88, 0.6),
    .gloss = 0.35,
    .sparkle = false,
};

// Result window: big candy digits, orange into red, thick two-tone rim and a shine.
const DigitLook kWinNum{
    .size = 66,
    .top = hex(0xffd84a),
    .middle = hex(0xff8a1e),
    .bottom = hex(0xe3261b),
    .outline = hex(0x5a0c12),
    .outline_width = 12,
    .rim = hex(0xa8231c),
    .rim_width = 6,
    .shadow = {0.2, 0, 0.02, 0.5},
    .shadow_dy = 4,
    .shadow_blur = 4,
    .bevel = 2.5,
    .bevel_light = {1, 0.97, 0.8, 0.8},
    .bevel_dark = hex(0x8c1010, 0.6),
    .gloss = 0.55,
    .sparkle = true,
};

template <const DigitLook& Look, int D>
void draw(Canvas& c) { draw_digit(c, Look, D); }

template <const DigitLook& Look, int... D>
constexpr std::array<DrawFn, 10> all_digits(std::integer_sequence<int, D...>) {
    return {draw<Look, D>...};
}

struct Style {
    const char* name;
    int width, height;  // the widest digit with its outline fits with a pixel or two to spare
    std::array<DrawFn, 10> draw;
};

const Style kStyles[] = {
    {"LevelNum", 34, 42, all_digits<kLevelNum>(std::make_integer_sequence<int, 10>())},
    {"LevelScore", 36, 44, all_digits<kLevelScore>(std::make_integer_sequence<int, 10>())},
    {"LevelHScore", 30, 36, all_digits<kLevelHScore>(std::make_integer_sequence<int, 10>())},
    {"WinNum", 60, 78, all_digits<kWinNum>(std::make_integer_sequence<int, 10>())},
};

const bool r_digits = [] {
    for (const Style& s : kStyles) {
        for (int d = 0; d < 10; ++d) {
            Register(std::string("digits/") + s.name + "_" + std::to_string(d) + ".png", s.width, s.height,
                     s.draw[static_cast<std::size_t>(d)]);
        }
    }
    return true;
}();

}  // namespace
}  // namespace gen
