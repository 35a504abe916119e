#include "page_art.h"

namespace gen {

namespace {

constexpr int kShrink = 8;    // the soft copy has one pixel for this many on each side
constexpr int kSoftBlur = 4;  // and is blurred over this many of its own pixels

}  // namespace

bool save_soft_copy(cairo_surface_t* drawn, const std::filesystem::path& root, const std::string& relative) {
    cairo_surface_flush(drawn);
    const int w = cairo_image_surface_get_width(drawn), h = cairo_image_surface_get_height(drawn);
    const int sw = (w + kShrink - 1) / kShrink, sh = (h + kShrink - 1) / kShrink;
    // Drawn with its edges carried on by a margin, so that the blur does not darken them.
    const int m = 2 * kSoftBlur;
    cairo_surface_t* soft = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw + 2 * m, sh + 2 * m);
    cairo_t* cr = cairo_create(soft);
    cairo_translate(cr, m, m);
    cairo_scale(cr, static_cast<double>(sw) / w, static_cast<double>(sh) / h);
    cairo_set_source_surface(cr, drawn, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);  // every pixel counts
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    blur(soft, kSoftBlur);
    cairo_surface_t* middle = cairo_surface_create_for_rectangle(soft, m, m, sw, sh);
    const std::string stem = relative.substr(0, relative.size() - 4);  // without ".png"
    const bool saved = save_png(middle, root, stem + "_soft.png");
    cairo_surface_destroy(middle);
    cairo_surface_destroy(soft);
    return saved;
}

RegisterPageArt::RegisterPageArt(std::string path, DrawFn draw) {
    Drawing d{std::move(path), kPageArtW, kPageArtH, [draw = std::move(draw)](Canvas& canvas) {
                  cairo_translate(canvas.cr(), -kPageArtX, -kPageArtY);
                  draw(canvas);
              }};
    d.soft = true;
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
