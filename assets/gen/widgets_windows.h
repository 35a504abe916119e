// Wooden pieces shared by the window pictures.
#pragma once

#include "canvas.h"

namespace gen {

extern const Color kWood;
extern const Color kWoodDark;
extern const Color kSand;
extern const Color kInk;

// Wavy grain lines and a knot or two over the box, running along x or along y.
void wood_grain(cairo_t* cr, Rng& rng, double x, double y, double w, double h, bool along_x);
// A round brass bolt head with its slot.
void brass_bolt(cairo_t* cr, double cx, double cy, double r);
// A plank with rounded ends, grain, a lit top edge and a dark rim.
void plank(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double radius, const Color& base);

}  // namespace gen
