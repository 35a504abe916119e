// game/hint_first.png: the short lesson shown over the first play of the first level. Two rows,
// each a small picture and its line: a tap that fires, and a tap that moves the aim to the other
// shooter.
#include <cmath>

#include "registry.h"

namespace gen {
namespace {

// Low and flat, so it lies below the outer run of the first level's track.
constexpr int kW = 440;
constexpr int kH = 100;

// A fingertip's tap: a dot with two rings spreading from it.
void tap_sign(cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 11 + i * 7, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.93, 0.7, 0.75 - i * 0.3);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    set_color(cr, hex(0xffe08a));
    cairo_fill(cr);
}

// Two shooters with a curved arrow from the lit one to the other.
void switch_sign(cairo_t* cr, double cx, double cy) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 17, cy + 4, 9, 0, 2 * M_PI);
        set_color(cr, side < 0 ? hex(0xffe08a) : hex(0x9aa7b4));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 4, 17, M_PI * 1.15, M_PI * 1.85);
    cairo_set_source_rgba(cr, 1, 0.93, 0.7, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double ax = cx + 17 * std::cos(M_PI * 1.85), ay = cy + 4 + 17 * std::sin(M_PI * 1.85);
    cairo_move_to(cr, ax + 5, ay - 6);
    cairo_line_to(cr, ax + 3, ay + 5);
    cairo_line_to(cr, ax - 7, ay - 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void draw_hint(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    rounded_rect(cr, 4, 4, kW - 8, kH - 8, 22);
    set_color(cr, hex(0x10202e, 0.82));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xf3d08a, 0.85));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    TextStyle st;
    st.size = 22;
    st.fill = hex(0xfff4d6);
    st.outline = hex(0x10202e);
    st.outline_width = 3;
    const char* lines[] = {"Tap to aim and fire", "Tap the other shooter to switch"};
    const double rowY[] = {31, 70};
    for (int row = 0; row < 2; ++row) {
        if (row == 0) {
            tap_sign(cr, 44, rowY[row]);
        } else {
            switch_sign(cr, 44, rowY[row]);
        }
        const double size = fit_font_size(cr, lines[row], kW - 110, st.size);
        TextStyle line = st;
        line.size = size;
        set_font(cr, size, line.weight);
        const double w = text_width(cr, lines[row]);
        outlined_text(cr, canvas.width(), canvas.height(), lines[row], 84 + w / 2, rowY[row], line);
    }
}

const Register r_hint("game/hint_first.png", kW, kH, draw_hint);

}  // namespace
}  // namespace gen
