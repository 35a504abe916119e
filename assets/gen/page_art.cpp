#include "page_art.h"

namespace gen {

namespace {

constexpr int kShrink = 8;    // the soft copy has one pixel for this many on each side
constexpr int kSoftBlur = 4;  // and is blurred over this many of its own pixels

// The drawing at 1 / `shrink` of its size, its edges carried on under a blur of `blur` pixels.
cairo_surface_t* shrunk(cairo_surface_t* drawn, int shrink, int blur_radius) {
    const int w = cairo_image_surface_get_width(drawn), h = cairo_image_surface_get_height(drawn);
    const int sw = (w + shrink - 1) / shrink, sh = (h + shrink - 1) / shrink;
    const int m = 2 * blur_radius;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw + 2 * m, sh + 2 * m);
    cairo_t* cr = cairo_create(out);
    cairo_translate(cr, m, m);
    cairo_scale(cr, static_cast<double>(sw) / w, static_cast<double>(sh) / h);
    cairo_set_source_surface(cr, drawn, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);  // every pixel counts
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    blur(out, blur_radius);
    cairo_surface_t* middle = cairo_surface_create_for_rectangle(out, m, m, sw, sh);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cr = cairo_create(copy);
    cairo_set_source_surface(cr, middle, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(middle);
    cairo_surface_destroy(out);
    return copy;
}

bool save_part(cairo_surface_t* drawn, const std::filesystem::path& root, const std::string& relative, const Crop& c) {
    cairo_surface_t* part = cairo_surface_create_for_rectangle(drawn, c.x, c.y, c.width, c.height);
    const bool saved = save_png(part, root, relative);
    cairo_surface_destroy(part);
    return saved;
}

}  // namespace

bool save_page_art(cairo_surface_t* drawn, const std::filesystem::path& root, const std::string& relative,
                   const Crop& middle) {
    cairo_surface_flush(drawn);
    const std::string stem = relative.substr(0, relative.size() - 4);  // without ".png"
    if (!save_part(drawn, root, relative, middle)) return false;

    cairo_surface_t* wide = shrunk(drawn, 2, 0);
    // What the full-size part covers, but for a pixel's seam, never shows: one flat colour packs
    // to nothing.
    {
        cairo_t* cr = cairo_create(wide);
        cairo_rectangle(cr, middle.x / 2 + 2, middle.y / 2 + 2, middle.width / 2 - 4, middle.height / 2 - 4);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    const bool wideSaved = save_png(wide, root, stem + "_wide.png");
    cairo_surface_destroy(wide);
    if (!wideSaved) return false;

    cairo_surface_t* soft = shrunk(drawn, kShrink, kSoftBlur);
    const bool softSaved = save_png(soft, root, stem + "_soft.png");
    cairo_surface_destroy(soft);
    return softSaved;
}

RegisterPageArt::RegisterPageArt(std::string path, DrawFn draw) {
    Drawing d{std::move(path), kPageArtW, kPageArtH, [draw = std::move(draw)](Canvas& canvas) {
                  cairo_translate(canvas.cr(), -kPageArtX, -kPageArtY);
                  draw(canvas);
              }};
    d.page_art = Crop{"", static_cast<int>(-kPageArtX), static_cast<int>(-kPageArtY), 480, 800};
    drawings().push_back(std::move(d));
}

namespace {

// The shade the game lays over the sides where the soft copies show: its left half darkens
// towards the left, its right half towards the right, to 0.45 at the ends.
void draw_edge_shade(Canvas& canvas) {
    const double half = canvas.width() / 2.0;
    Pattern g = linear(0, 0, canvas.width(), 0);
    g.stop(0, hex(0x000000, 0.45)).stop(0.5, hex(0x000000, 0)).stop(1, hex(0x000000, 0.45));
    cairo_set_source(canvas.cr(), g);
    cairo_rectangle(canvas.cr(), 0, 0, 2 * half, 1);
    cairo_fill(canvas.cr());
}

const Register r_edge_shade("ui/edge_shade.png", 192, 1, draw_edge_shade);

}  // namespace

}  // namespace gen
