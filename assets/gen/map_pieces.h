// Scenery pieces the map themes share, seen from above with light from the upper left.
#pragma once

#include "canvas.h"

#include <functional>

namespace gen::maps {

// Fills the current path with `fill`, then outlines it `width` wide in `line`.
void fill_and_outline(cairo_t* cr, const Color& fill, const Color& line, double width);
void fill_and_outline(cairo_t* cr, cairo_pattern_t* fill, const Color& line, double width);
// Soft shadow of `shape` (which builds a path and fills it) cast down and to the right.
void cast_shadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double lift, double alpha = 0.4);
// Radial light of colour `c` fading out at radius r.
void glow(cairo_t* cr, Point p, double r, const Color& c);

void barrel_top(Canvas& canvas, Point p, double r, bool afloat);
void crate_top(Canvas& canvas, Point p, double r, double rot);
// A palm seen from above: fronds around a crown.
void palm_top(Canvas& canvas, Rng& rng, Point p, double r, const Color& leaf);
// A round bush of overlapping leaf clumps.
void bush(Canvas& canvas, Rng& rng, Point p, double r, const Color& leaf);
void flower(cairo_t* cr, Point p, double r, const Color& petal, double rot);
// A still pool: `deep` in the middle, `shallow` at the rim, a lit edge; `shine` adds a glint.
void pool(Canvas& canvas, Rng& rng, Point p, double r, const Color& shallow, const Color& deep, bool shine);
// Gold coins heaped on the ground.
void gold_pile(Canvas& canvas, Rng& rng, Point p, double r);
// A cluster of glowing crystals.
void crystals(Canvas& canvas, Rng& rng, Point p, double r, const Color& c);

}  // namespace gen::maps
