// Wooden pieces shared by the window pictures.
#pragma once

#include "canvas.h"

#include <string_view>

namespace gen {

extern const Color kWood;
extern const Color kWoodDark;
extern const Color kSand;
extern const Color kInk;

// Wavy grain lines and a knot or two over the box, running along x or along y.
void wood_grain(cairo_t* cr, Rng& rng, double x, double y, double w, double h, bool along_x);
// Brown text with a pale outline, centred on the canvas, as large as fits up to `max_size`.
void ink_text(Canvas& c, std::string_view text, double max_size, double outline);
// A round brass bolt head with its slot.
void brass_bolt(cairo_t* cr, double cx, double cy, double r);
// A plank with rounded ends, grain, a lit top edge and a dark rim.
void plank(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double radius, const Color& base);

}  // namespace gen
