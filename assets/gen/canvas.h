// Drawing helpers shared by every picture generator. Thin wrappers over cairo;
// all sizes are in picture pixels (one pixel = one design unit).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    Color lighter(double t) const;  // mix towards white by t in [0,1]
    Color darker(double t) const;   // mix towards black by t in [0,1]
    Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB literal to colour.
Color hex(std::uint32_t rgb, double alpha = 1.0);
Color mix(const Color& a, const Color& b, double t);
void set_color(cairo_t* cr, const Color& c);

// Owns an ARGB32 surface and its context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Writes the surface as PNG to root/relative, creating subfolders. Returns false on failure.
bool save_png(cairo_surface_t* surface, const std::filesystem::path& root, const std::string& relative);

// Owning handle for a cairo pattern.
class Pattern {
public:
    explicit Pattern(cairo_pattern_t* p) : p_(p) {}
    ~Pattern() { cairo_pattern_destroy(p_); }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    operator cairo_pattern_t*() const { return p_; }
    Pattern& stop(double offset, const Color& c);

private:
    cairo_pattern_t* p_;
};

Pattern linear(double x0, double y0, double x1, double y1);
Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1);

// Paths (the caller fills or strokes them).
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);
void pill(cairo_t* cr, double x, double y, double w, double h);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Box blur (three passes, close to gaussian) over every channel of an ARGB32 surface.
void blur(cairo_surface_t* surface, int radius);

// Draws whatever `shape` fills as a blurred, offset shadow onto `cr`.
// Only the alpha of what `shape` draws counts; its colour is replaced by `color`.
void drop_shadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape,
                 double dx, double dy, int blur_radius, const Color& color);

// White sheen over the upper part of a rounded box, the classic "glossy" look.
void glossy_highlight(cairo_t* cr, double x, double y, double w, double h, double radius, double strength = 0.55);

// Marks that let colour-blind players tell ball colours apart.
enum class Mark { None, Dot, Ring, Triangle, Square, Diamond, Star, Cross };

// A shaded marble with a bright highlight; the caller draws any shadow beneath it.
void glossy_ball(cairo_t* cr, double cx, double cy, double radius, const Color& base, Mark mark = Mark::None);

// Text in DejaVu through cairo's toy font API (fontconfig resolves the family).
enum class Weight { Regular, Bold };
void set_font(cairo_t* cr, double size, Weight weight = Weight::Bold);
double text_width(cairo_t* cr, std::string_view text);
// Largest size not above `max_size` at which `text` fits in `max_width`.
double fit_font_size(cairo_t* cr, std::string_view text, double max_width, double max_size, Weight weight = Weight::Bold);

struct TextStyle {
    double size = 24;
    Weight weight = Weight::Bold;
    Color fill = {1, 1, 1, 1};
    const Pattern* fill_pattern = nullptr;  // overrides `fill` when set
    Color outline = {0, 0, 0, 1};
    double outline_width = 0;  // full stroke width; half of it shows outside the glyphs
    Color shadow = {0, 0, 0, 0.5};
    double shadow_dx = 0, shadow_dy = 0;
    int shadow_blur = 0;  // shadow drawn only when shadow.a > 0 and an offset or blur is set
    double gloss = 0;     // alpha of a white sheen over the upper half of the glyphs
};

// Draws `text` centred horizontally on cx with its visual middle on cy.
// `width`/`height` are the canvas size, needed for the blurred shadow layer.
void outlined_text(cairo_t* cr, int width, int height, std::string_view text, double cx, double cy, const TextStyle& style);

// Deterministic random numbers (splitmix64), identical on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
    int range(int lo, int hi);  // inclusive

private:
    std::uint64_t state_;
};

struct Point {
    double x = 0, y = 0;
};

// A polyline that can be walked by arc length, for tracks, roads and chains.
class Polyline {
public:
    void add(Point p);
    double length() const { return lengths_.empty() ? 0.0 : lengths_.back(); }
    Point at(double s) const;       // position at arc length s (clamped)
    Point tangent(double s) const;  // unit direction at arc length s
    const std::vector<Point>& points() const { return points_; }
    void trace(cairo_t* cr) const;  // builds the path; caller strokes

    // Samples a cubic Bezier into the polyline.
    void cubic(Point p0, Point p1, Point p2, Point p3, int steps = 48);

private:
    std::vector<Point> points_;
    std::vector<double> lengths_;
};

// Star outline with `points` tips, the first pointing up (turned by `rotation` radians).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
// Smooth closed blob: the radius wobbles with a few harmonics drawn from `rng`.
void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble);

}  // namespace gen
