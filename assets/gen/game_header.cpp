// The gameplay page's header band (480 x 60 design units and the shade it casts): carved wood
// with inset panels behind the level, best score and score, and a small caption under each.
#include "registry.h"

#include <array>
#include <cmath>

namespace gen {

namespace {

constexpr int kW = 480;
constexpr double kBand = 60;
constexpr double kShade = 12;

// Where the page draws the numbers: the level centred at 40, the best score ending at 150 and
// the score ending at 456, all on y = 28. The captions sit under them and keep to those anchors.
struct Slot {
    const char* text;
    double anchor;
    bool right;  // right-aligned on the anchor, else centred
};
constexpr std::array<Slot, 3> kSlots = {{{"LEVEL", 40, false}, {"BEST", 150, true}, {"SCORE", 456, true}}};
// Readable on a small phone: 15 units are 11 pixels on a screen 360 pixels wide.
constexpr double kCaptionSize = 15;
constexpr double kCaptionY = 50.5;

// Dark wood across the width from the top down to `h`, shaded by `fill`, with grain from `seed`.
void wood(cairo_t* cr, double h, const Pattern& fill, std::uint64_t seed) {
    cairo_rectangle(cr, 0, 0, kW, h);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    Rng grain(seed);
    for (int i = 0; i < 14; ++i) {
        const double y = grain.uniform(4, h - 4);
        cairo_new_path(cr);
        for (int x = 0; x <= kW; x += 8) cairo_line_to(cr, x, y + 1.5 * std::sin(x * 0.02 + i));
        cairo_set_source_rgba(cr, 0, 0, 0, grain.uniform(0.06, 0.16));
        cairo_set_line_width(cr, grain.uniform(0.8, 2));
        cairo_stroke(cr);
    }
}

void band(cairo_t* cr) {
    Pattern sh = linear(0, kBand, 0, kBand + kShade);
    sh.stop(0, {0.15, 0.08, 0.02, 0.5}).stop(1, {0.15, 0.08, 0.02, 0});
    cairo_rectangle(cr, 0, kBand, kW, kShade);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    Pattern fill = linear(0, 0, 0, kBand);
    fill.stop(0, hex(0x5a3d26)).stop(0.5, hex(0x432c1a)).stop(1, hex(0x2e1d10));
    wood(cr, kBand, fill, 0x5eed0203);
    cairo_rectangle(cr, 0, 0, kW, 1.5);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kBand - 3, kW, 3);
    set_color(cr, hex(0xc99a4e));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kBand - 3, kW, 1);
    set_color(cr, hex(0xf3d08a));
    cairo_fill(cr);
}

// Sunken panels: the level and best score share the left one, the score has the right one.
void panels(cairo_t* cr) {
    for (const auto& p : std::array<std::array<double, 2>, 2>{{{6, 162}, {298, 172}}}) {
        rounded_rect(cr, p[0], 5, p[1], 36, 9);
        set_color(cr, {0, 0, 0, 0.35});
        cairo_fill_preserve(cr);
        Pattern edge = linear(0, 5, 0, 41);
        edge.stop(0, {0, 0, 0, 0.5}).stop(1, {1, 0.9, 0.7, 0.3});
        cairo_set_source(cr, edge);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // A faint divider between the level and the best score.
    cairo_move_to(cr, 80.5, 11);
    cairo_line_to(cr, 80.5, 39);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void captions(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    TextStyle st;
    st.size = kCaptionSize;
    st.fill = hex(0xf3d08a, 0.92);
    st.outline = hex(0x1e1208, 0.9);
    st.outline_width = 3;
    for (const Slot& s : kSlots) {
        set_font(cr, st.size, st.weight);
        const double w = text_width(cr, s.text);
        const double cx = s.right ? s.anchor - w / 2 : s.anchor;
        outlined_text(cr, canvas.width(), canvas.height(), s.text, cx, kCaptionY, st);
    }
}

void draw_header(Canvas& canvas) {
    band(canvas.cr());
    panels(canvas.cr());
    captions(canvas);
}

// The plank the game lays above the header where a notch or a status bar covers the screen's top:
// the same wood, darker away from the header, a joint where they meet.
void draw_header_cap(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double h = canvas.height();
    Pattern fill = linear(0, 0, 0, h);
    fill.stop(0, hex(0x3a2716)).stop(1, hex(0x5a3d26));
    wood(cr, h, fill, 0x5eed0204);
    cairo_rectangle(cr, 0, h - 1, kW, 1);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.6);
    cairo_fill(cr);
}

const Register r_header("game/header.png", kW, static_cast<int>(kBand + kShade), draw_header);
const Register r_header_cap("game/header_cap.png", kW, 64, draw_header_cap);

}  // namespace
}  // namespace gen
