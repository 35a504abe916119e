/*
 * Builds a seeded table of random values and a shuffled index table, then blends the four lattice
 * corners around a point into one smooth layer. fbm sums such layers and divides by their total
 * weight, and ridge folds that result about its middle. The pixel painter stands apart: it calls a
 * shading function per pixel and writes the result straight into the canvas memory.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gen {

namespace {
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

Noise::Noise(std::uint64_t seed) {
    Rng rng(seed);
    for (std::size_t i = 0; i < 256; ++i) {
        perm_[i] = static_cast<std::uint8_t>(i);
        value_[i] = rng.uniform();
    }
    for (std::size_t i = 255; i > 0; --i) std::swap(perm_[i], perm_[static_cast<std::size_t>(rng.next() % (i + 1))]);
    // lattice() adds up to 255 to a shuffled entry, so its index can reach 510; the repeated half
    // keeps that inside the array.
    for (std::size_t i = 0; i < 256; ++i) perm_[i + 256] = perm_[i];
}

double Noise::at(double x, double y) const {
    // floor rather than a bare cast keeps fractions right below zero: x = -0.25 gives cell -1 and
    // fraction 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double u = fade(x - fx), v = fade(y - fy);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

double Noise::fbm(double x, double y, int octaves) const {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is shifted so the lattices do not line up.
        sum += amp * at(x + o * 17.31, y - o * 9.77);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

double Noise::ridge(double x, double y, int octaves) const {
    // An fbm of 0.5 gives 1, 0.55 gives n = 0.1 and so 0.6, and 0.625 or more gives 0.
    const double n = std::abs(fbm(x, y, octaves) - 0.5) * 2;
    return std::clamp(1 - n * 4, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void paint_pixels(Canvas& canvas, const std::function<Color(double x, double y)>& shade) {
    cairo_surface_t* s = canvas.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const Color c = shade(x + 0.5, y + 0.5);
            row[x] = 0xff000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace gen
