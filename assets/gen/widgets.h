// Reusable interface pieces (buttons) built from the canvas helpers.
#pragma once

#include "canvas.h"

#include <array>
#include <string_view>

namespace gen {

// Where a button's content goes, in picture pixels.
struct FaceRect {
    double x, y, w, h;
};

// The glossy pill slab with its shadow, rim, face, gloss and bevel, filling the canvas minus a
// transparent margin for the shadow; returns the face.
FaceRect pill_face(Canvas& canvas, const Color& base);

// The white, dark-outlined label of a pill button of colour `base`, as large as fits.
TextStyle pill_label_style(cairo_t* cr, std::string_view label, double max_width, double max_size, const Color& base);

// Glossy pill button filling the canvas minus a transparent margin for its shadow.
// The face is centred in the picture, so the picture's centre is the button's centre.
void pill_button(Canvas& canvas, const Color& base, std::string_view label);

// The decorative balls of the pages: colours with their marks, in one order everywhere so the
// palette stays recognisable.
struct BallStyle {
    Color color;
    Mark mark;
};
inline const std::array<BallStyle, 6> kBalls = {{
    {hex(0xe53935), Mark::Dot},
    {hex(0xfdd835), Mark::Triangle},
    {hex(0x43a047), Mark::Square},
    {hex(0x1e88e5), Mark::Diamond},
    {hex(0x8e24aa), Mark::Star},
    {hex(0xf57c00), Mark::Ring},
}};

}  // namespace gen
