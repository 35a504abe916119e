// Menu pieces built from the canvas helpers: round icon buttons and white sticker symbols.
#pragma once

#include "canvas.h"

#include <functional>

namespace gen {

// Where a round button's face ended up, for drawing its symbol.
struct RoundFace {
    double cx = 0, cy = 0, r = 0;
};

// Glossy round button filling the canvas minus a margin for its shadow; the slab is
// centred in the picture, so the picture's centre is the button's centre.
RoundFace round_button(Canvas& canvas, const Color& base);

// Paints a symbol in the current source; `grow` widens every part by that much on each
// side, which is how the outline and shadow are made from the same drawing.
using SymbolPaint = std::function<void(cairo_t*, double grow)>;

// Fill (or stroke `width` wide) the current path, widened by `grow`.
void fill_grow(cairo_t* cr, double grow);
void stroke_grow(cairo_t* cr, double width, double grow);

// White symbol with a dark outline and a soft drop shadow, the look of button labels.
// `top`/`bottom` span the symbol, for its faint top-to-bottom tint.
void sticker(Canvas& canvas, const SymbolPaint& paint, const Color& outline, double outline_width, double top,
             double bottom);

}  // namespace gen
