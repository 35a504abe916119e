// Seeded value noise for natural textures, and a per-pixel painter for whole-picture fields.
#pragma once

#include "canvas.h"

#include <array>
#include <cstdint>
#include <functional>

namespace gen {

// Smooth value noise on a unit lattice; the same seed gives the same field everywhere.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    double at(double x, double y) const;  // in [0, 1]
    // Sum of `octaves` layers, each twice as fine and half as strong; in [0, 1].
    double fbm(double x, double y, int octaves) const;
    // Ridges: 1 on the zero lines of a centred fbm, falling off to 0 (cracks, veins, caustics).
    double ridge(double x, double y, int octaves) const;

private:
    // Values on a 256 x 256 lattice that repeats, far beyond any picture at the scales used.
    std::array<std::uint8_t, 512> perm_;
    std::array<double, 256> value_;
    double lattice(int ix, int iy) const { return value_[perm_[static_cast<std::size_t>(perm_[ix & 255] + (iy & 255))]]; }
};

// 0 below e0, 1 above e1, a smooth S between.
double smoothstep(double e0, double e1, double x);

// Paints every pixel of the canvas opaquely with `shade(x, y)` (pixel centres).
void paint_pixels(Canvas& canvas, const std::function<Color(double x, double y)>& shade);

}  // namespace gen
