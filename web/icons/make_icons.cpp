// Draws the home-screen icons of the web app from the game's own menu icon: the picture on a
// deep-water tile (rounded for "any", full-bleed with a wide margin for "maskable", whose outer
// part a launcher may cut away). Usage: make_icons MENU_ICON.png OUT_DIR
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void tile(cairo_t* cr, int size, bool rounded) {
  const double s = size, r = rounded ? s * 0.18 : 0;
  cairo_new_path(cr);
  cairo_arc(cr, s - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, s - r, s - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, s - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* sea = cairo_pattern_create_radial(s * 0.5, s * 0.35, s * 0.05, s * 0.5, s * 0.5, s * 0.75);
  cairo_pattern_add_color_stop_rgb(sea, 0, 0.16, 0.55, 0.74);
  cairo_pattern_add_color_stop_rgb(sea, 1, 0.02, 0.15, 0.23);
  cairo_set_source(cr, sea);
  cairo_fill(cr);
  cairo_pattern_destroy(sea);
}

bool draw(cairo_surface_t* picture, int size, bool maskable, const std::string& file) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(out);
  tile(cr, size, !maskable);
  const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  const double share = maskable ? 0.6 : 0.8;  // of the tile's side
  const double scale = size * share / std::fmax(w, h);
  cairo_translate(cr, (size - w * scale) / 2, (size - h * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  if (!ok) std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons MENU_ICON.png OUT_DIR\n");
    return 2;
  }
  cairo_surface_t* picture = cairo_image_surface_create_from_png(argv[1]);
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string dir = argv[2];
  const bool ok = draw(picture, 192, false, dir + "/icon-192.png") && draw(picture, 512, false, dir + "/icon-512.png") &&
                  draw(picture, 512, true, dir + "/icon-maskable-512.png");
  cairo_surface_destroy(picture);
  return ok ? 0 : 1;
}
