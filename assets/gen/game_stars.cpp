// The decorations' pictures: game/spark_<0-2>.png, game/rowbomb_band.png, game/star_small.png,
// game/trail_head.png and game/trail_streak.png. All glow warm white to gold so that they read
// over every ball colour, and fade to nothing at their edges.
#include "registry.h"
#include "widgets_game.h"

#include <cmath>
#include <functional>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kCore{1, 1, 0.96, 1};
const Color kGold = hex(0xffd34d);
const Color kAmber = hex(0xff9a1f);
const Color kRim = hex(0xb4560a);  // a warm dark edge keeps the gold readable on the light sand

// Soft round halo of `color` fading out at radius r.
void halo(cairo_t* cr, double cx, double cy, double r, const Color& color, double alpha) {
    Pattern g = radial(cx, cy, 0, cx, cy, r);
    g.stop(0, color.with_alpha(alpha)).stop(0.4, color.with_alpha(alpha * 0.45)).stop(1, color.with_alpha(0));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

// Fills the current path white at the centre, gold at radius r.
void fill_hot(cairo_t* cr, double cx, double cy, double r, const Color& edge) {
    Pattern body = radial(cx, cy, 0, cx, cy, r);
    body.stop(0, kCore).stop(0.3, kCore).stop(0.55, kGold).stop(1, edge);
    cairo_set_source(cr, body);
    cairo_fill(cr);
}

// Draws `shape` into a layer of the canvas size, softens it by `radius` and lays it on `cr`.
void softened(Canvas& c, int radius, const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width(), c.height());
    cairo_t* lcr = cairo_create(layer);
    shape(lcr);
    cairo_destroy(lcr);
    blur(layer, radius);
    cairo_set_source_surface(c.cr(), layer, 0, 0);
    cairo_paint(c.cr());
    cairo_surface_destroy(layer);
}

// Strokes the current path with the dark rim.
void rim(cairo_t* cr, double width) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, kRim.with_alpha(0.85));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

// A five-pointed star about the middle m of the picture, tips at outer x m, rimmed; left as the
// current path to fill.
void rimmed_star(cairo_t* cr, double m, double outer, double inner, double width) {
    star(cr, m, m * 1.05, m * outer, m * inner, 5);
    rim(cr, width);
}

// A round ember: white heart, gold glow.
void draw_spark_dot(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    halo(cr, m, m, m, kAmber, 0.8);
    halo(cr, m, m, m * 0.7, kGold, 1);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, m * 0.4, 0, 2 * kPi);
    rim(cr, 3);
    fill_hot(cr, m, m, m * 0.4, kGold);
}

// A four-pointed twinkle with a thinner diagonal cross behind it.
void draw_spark_twinkle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    halo(cr, m, m, m * 0.75, kGold, 0.6);
    cairo_save(cr);
    cairo_translate(cr, m, m);
    cairo_rotate(cr, kPi / 4);
    sparkle_path(cr, 0, 0, m * 0.55, 0.16);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.55, 0.85);
    cairo_fill(cr);
    sparkle_path(cr, m, m, m * 0.96, 0.16);
    rim(cr, 3);
    fill_hot(cr, m, m, m * 0.96, kAmber);
    halo(cr, m, m, m * 0.18, kCore, 1);
}

// A small five-pointed star with rounded glow.
void draw_spark_star(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    halo(cr, m, m, m, kGold, 0.5);
    rimmed_star(cr, m, 0.66, 0.3, 4);
    fill_hot(cr, m, m, m * 0.66, kAmber);
}

// The row blast's band: a white-hot beam along the row, in a gold glow that thins to the ends.
void draw_band(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), mid = h / 2;
    // Glow: an ellipse of amber, then gold, softened.
    softened(c, 10, [&](cairo_t* lcr) {
        ellipse(lcr, w / 2, mid, w * 0.47, h * 0.32);
        cairo_set_source_rgba(lcr, 0.93, 0.36, 0.04, 0.8);
        cairo_fill(lcr);
        ellipse(lcr, w / 2, mid, w * 0.45, h * 0.2);
        cairo_set_source_rgba(lcr, 1, 0.72, 0.12, 1);
        cairo_fill(lcr);
    });
    // Core: a lens of white, brightest in the middle.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.04, mid);
    cairo_curve_to(cr, w * 0.3, mid - h * 0.1, w * 0.7, mid - h * 0.1, w * 0.96, mid);
    cairo_curve_to(cr, w * 0.7, mid + h * 0.1, w * 0.3, mid + h * 0.1, w * 0.04, mid);
    cairo_close_path(cr);
    Pattern core = linear(0, 0, w, 0);
    core.stop(0, kCore.with_alpha(0)).stop(0.2, kCore.with_alpha(0.9)).stop(0.5, kCore).stop(0.8, kCore.with_alpha(0.9))
        .stop(1, kCore.with_alpha(0));
    cairo_set_source(cr, core);
    cairo_fill(cr);
    // A flash where the bomb went off.
    halo(cr, w / 2, mid, h * 0.5, kCore, 0.9);
}

// The ring's star: a plump five-pointed star, white at heart, gold, with a pale rim.
void draw_star_small(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    halo(cr, m, m, m, kAmber, 0.5);
    rimmed_star(cr, m, 0.76, 0.38, 6);
    Pattern body = radial(m - m * 0.15, m - m * 0.2, 0, m, m, m * 0.76);
    body.stop(0, kCore).stop(0.25, hex(0xfff0a0)).stop(0.6, hex(0xffc21a)).stop(1, hex(0xf08a00));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    halo(cr, m - m * 0.14, m - m * 0.16, m * 0.22, kCore, 0.9);
}

// The trail's head: a bright orb with four short rays.
void draw_trail_head(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    halo(cr, m, m, m, kAmber, 0.5);
    sparkle_path(cr, m, m, m * 0.95, 0.12);
    cairo_set_source_rgba(cr, 1, 0.93, 0.6, 0.7);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, m * 0.36, 0, 2 * kPi);
    fill_hot(cr, m, m, m * 0.36, kAmber);
}

// A tail from a point at x0 widening to a round end of half height `half` at x1.
void taper_path(cairo_t* cr, double x0, double x1, double mid, double half) {
    const double len = x1 - x0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, mid);
    cairo_curve_to(cr, x0 + len * 0.5, mid - half * 0.4, x0 + len * 0.85, mid - half, x1 - half, mid - half);
    cairo_arc(cr, x1 - half, mid, half, -kPi / 2, kPi / 2);
    cairo_curve_to(cr, x0 + len * 0.85, mid + half, x0 + len * 0.5, mid + half * 0.4, x0, mid);
    cairo_close_path(cr);
}

// The streak behind the head: nothing at the left, bright at the right end where the head is.
void draw_trail_streak(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), mid = h / 2;
    softened(c, 4, [&](cairo_t* lcr) {
        taper_path(lcr, 0, w, mid, h * 0.36);
        Pattern glow = linear(0, 0, w, 0);
        glow.stop(0, kAmber.with_alpha(0)).stop(0.6, kAmber.with_alpha(0.45)).stop(1, kGold.with_alpha(0.9));
        cairo_set_source(lcr, glow);
        cairo_fill(lcr);
    });
    taper_path(cr, w * 0.1, w, mid, h * 0.14);
    Pattern core = linear(0, 0, w, 0);
    core.stop(0, kCore.with_alpha(0)).stop(0.55, kCore.with_alpha(0.5)).stop(1, kCore);
    cairo_set_source(cr, core);
    cairo_fill(cr);
}

const Register r_spark0("game/spark_0.png", 64, 64, draw_spark_dot);
const Register r_spark1("game/spark_1.png", 96, 96, draw_spark_twinkle);
const Register r_spark2("game/spark_2.png", 80, 80, draw_spark_star);
const Register r_band("game/rowbomb_band.png", 240, 64, draw_band);
const Register r_star_small("game/star_small.png", 80, 80, draw_star_small);
const Register r_head("game/trail_head.png", 48, 48, draw_trail_head);
const Register r_streak("game/trail_streak.png", 150, 36, draw_trail_streak);

}  // namespace
}  // namespace gen
