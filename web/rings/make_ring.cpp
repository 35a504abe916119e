// A level scene's full-size part without its middle, for the browser: the map's picture (a crop
// of the scene's middle, served by the image host) covers that part anyway, so the page
// downloads it once. The middle becomes transparent; the scene's wide part and soft copy travel
// as they are. Usage: make_ring SCENE.png MAP_PICTURE.png OUT.png
#include <cairo.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_ring SCENE.png MAP_PICTURE.png OUT.png\n");
    return 2;
  }
  cairo_surface_t* scene = cairo_image_surface_create_from_png(argv[1]);
  cairo_surface_t* middle = cairo_image_surface_create_from_png(argv[2]);
  if (cairo_surface_status(scene) != CAIRO_STATUS_SUCCESS || cairo_surface_status(middle) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_ring: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  const int sw = cairo_image_surface_get_width(scene), sh = cairo_image_surface_get_height(scene);
  const int mw = cairo_image_surface_get_width(middle), mh = cairo_image_surface_get_height(middle);
  // The scene reaches equally far beyond the map's picture on either side.
  if (mw > sw || mh > sh || (sw - mw) % 2 != 0 || (sh - mh) % 2 != 0) {
    std::fprintf(stderr, "make_ring: %s (%d x %d) is not centred in %s (%d x %d)\n", argv[2], mw, mh, argv[1], sw, sh);
    return 1;
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, scene, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, (sw - mw) / 2, (sh - mh) / 2, mw, mh);
  cairo_fill(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, argv[3]) == CAIRO_STATUS_SUCCESS;
  if (!ok) std::fprintf(stderr, "make_ring: cannot write %s\n", argv[3]);
  cairo_surface_destroy(out);
  cairo_surface_destroy(middle);
  cairo_surface_destroy(scene);
  return ok ? 0 : 1;
}
