// Reusable interface pieces (buttons, captions) built from the canvas helpers.
#pragma once

#include "canvas.h"

#include <string_view>

namespace gen {

// Where a button's content goes, in picture pixels.
struct FaceRect {
    double x, y, w, h;
};

// The glossy pill slab with its shadow, rim, face, gloss and bevel, filling the canvas minus a
// transparent margin for the shadow; returns the face.
FaceRect pill_face(Canvas& canvas, const Color& base);

// Glossy pill button filling the canvas minus a transparent margin for its shadow.
// The face is centred in the picture, so the picture's centre is the button's centre.
void pill_button(Canvas& canvas, const Color& base, std::string_view label);

// Small caption on a translucent dark pill, centred on (cx, cy).
void caption(Canvas& canvas, std::string_view text, double cx, double cy);

}  // namespace gen
