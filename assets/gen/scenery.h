// Scenery pieces shared by the page and map pictures. Sizes in picture pixels.
#pragma once

#include "canvas.h"

#include <cstdint>

namespace gen {

// Clear sphere with a bright rim and a glint.
void bubble(cairo_t* cr, double x, double y, double r);
// Branching coral rooted at (x, y), leaning by `lean` radians; `seed` picks the branching.
void coral_tree(cairo_t* cr, std::uint64_t seed, double x, double y, double scale, double lean, const Color& c);
// Weed frond rising `height` from its root at (x, y).
void seaweed(cairo_t* cr, double x, double y, double height, double sway, double width, const Color& c);
void starfish(cairo_t* cr, double x, double y, double r, double rot, const Color& c);
void clam(cairo_t* cr, double x, double y, double r, double rot);

// A rock's shading from its lit top to its shaded foot, its outline and the sheen on its top.
struct RockColors {
    Color top, middle, bottom, outline, light;
};
inline const RockColors kSeaRock = {hex(0x8a9bb0), hex(0x5d6b7e), hex(0x343f4f), hex(0x1f2833), hex(0xb9c8d8, 0.35)};
void rock(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry, const RockColors& c = kSeaRock);

}  // namespace gen
