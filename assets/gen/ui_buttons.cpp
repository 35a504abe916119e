// Buttons and the plain pixel used for tinted rectangles.
#include "registry.h"
#include "widgets.h"

namespace gen {

// Draws the slab from back to front, shadow, rim, side, face, then the lights, and returns the
// face rectangle so that the caller can centre a label on it rather than on the canvas. A 220 x 76
// canvas gives a 196 x 56 slab and a face at (14.5, 12) of 191 x 49, with the side showing below
// it.
FaceRect pill_face(Canvas& canvas, const Color& base) {
    cairo_t* cr = canvas.cr();
    const double margin_x = 12;
    const double margin_y = 10;
    const double x = margin_x;
    const double y = margin_y;
    const double w = canvas.width() - 2 * margin_x;
    const double h = canvas.height() - 2 * margin_y;
    const double lip = 5;  // visible thickness under the face, so it looks pressable
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { pill(c, x, y, w, h); cairo_fill(c); }, 0, 3, 6,
                {0, 0, 0, 0.5});

    // Dark rim and the side of the slab.
    pill(cr, x, y, w, h);
    set_color(cr, base.darker(0.55));
    cairo_fill(cr);
    pill(cr, x + 1.5, y + 1.5, w - 3, h - 3);
    set_color(cr, base.darker(0.3));
    cairo_fill(cr);

    // Face.
    const double fx = x + 2.5, fy = y + 2, fw = w - 5, fh = h - 2 - lip;
    {
        Pattern face = linear(0, fy, 0, fy + fh);
        face.stop(0, base.lighter(0.35)).stop(0.5, base).stop(1, base.darker(0.12));
        pill(cr, fx, fy, fw, fh);
        cairo_set_source(cr, face);
        cairo_fill(cr);
    }
    // Soft inner glow low on the face, light passing through the gel.
    {
        cairo_save(cr);
        pill(cr, fx, fy, fw, fh);
        cairo_clip(cr);
        // The glow is centred a tenth of the face height below its lower edge, so only the upper
        // part of the circle shows. The paint call covers everything in reach, so the clip is what
        // keeps the glow on the face.
        Pattern glow = radial(fx + fw / 2, fy + fh * 1.1, 0, fx + fw / 2, fy + fh * 1.1, fw * 0.45);
        glow.stop(0, base.lighter(0.45).with_alpha(0.7)).stop(1, base.lighter(0.45).with_alpha(0));
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    glossy_highlight(cr, fx + 4, fy + 1, fw - 8, fh, fh / 2, 0.6);
    // Crisp bevel line along the top of the face.
    pill(cr, fx + 0.75, fy + 0.75, fw - 1.5, fh - 1.5);
    // The path is inset by 0.75 and half this width is 0.6, so the line stays just inside the face
    // edge.
    cairo_set_line_width(cr, 1.2);
    Pattern bevel = linear(0, fy, 0, fy + fh);
    bevel.stop(0, {1, 1, 1, 0.7}).stop(0.45, {1, 1, 1, 0.0}).stop(1, {1, 1, 1, 0.15});
    cairo_set_source(cr, bevel);
    cairo_stroke(cr);

    return {fx, fy, fw, fh};
}

TextStyle pill_label_style(cairo_t* cr, std::string_view label, double max_width, double max_size, const Color& base) {
    TextStyle st;
    st.size = fit_font_size(cr, label, max_width, max_size);
    st.fill = {1, 1, 1, 1};
    st.outline = base.darker(0.65);
    st.outline_width = 5;
    st.shadow = {0, 0, 0, 0.35};
    st.shadow_dy = 2;
    st.shadow_blur = 2;
    return st;
}

void pill_button(Canvas& canvas, const Color& base, std::string_view label) {
    cairo_t* cr = canvas.cr();
    const auto [fx, fy, fw, fh] = pill_face(canvas, base);
    // Taking 44 off leaves 22 on each side for the rounded ends and the text outline: a 191 wide
    // face gives the label 147, with 28 as the largest size asked for.
    const TextStyle st = pill_label_style(cr, label, fw - 44, 28, base);
    outlined_text(cr, canvas.width(), canvas.height(), label, fx + fw / 2, fy + fh / 2 + 0.5, st);
}

namespace {

constexpr int kButtonW = 220;
constexpr int kButtonH = 76;

void back(Canvas& c) { pill_button(c, hex(0xf08a1c), "Back"); }
void map(Canvas& c) { pill_button(c, hex(0x8e44c9), "Back to map"); }
void points(Canvas& c) { pill_button(c, hex(0x17a6a0), "+50 points"); }

void pixel(Canvas& c) {
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 1);
    cairo_paint(c.cr());
}

// These objects exist for their constructors, which add an entry to drawings() during static
// initialisation, in the order written here. Nothing is drawn at that point; the function is only
// stored with its path and size.
const Register r_back("ui/button_back.png", kButtonW, kButtonH, back);
const Register r_map("ui/button_map.png", kButtonW, kButtonH, map);
const Register r_points("ui/button_points.png", kButtonW, kButtonH, points);
const Register r_pixel("ui/pixel.png", 4, 4, pixel);

}  // namespace
}  // namespace gen
