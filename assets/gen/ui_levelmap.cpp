// The pieces of the level-select map that the page lays over its painted map pages.
#include "registry.h"
#include "widgets.h"

#include <cmath>

namespace gen {
namespace {

// Draws the sprites that make up the level-select map and enters them in the shared list of
// drawings. The Register constants run at static initialisation and store a path, a pixel size and
// a function; the function gets a Canvas later and takes its centre and extents from the canvas
// size. Sprites that differ by state share one painter with a flag, so both states keep the same
// geometry. Within a picture, paint order is depth: shadow first, then body, outline and
// highlights. The painters keep no state between pictures.
constexpr double kPi = 3.14159265358979323846;

// Leaves the circle as the current path for the caller to fill or stroke. The path is cleared
// first because cairo_arc draws a joining line from any current point.
void disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// A round tile: ring and glossy face; the digits, a crown of stars over the top rim and the score
// across the bottom rim are laid on top by the page. Kept small so that the closest tiles of a
// page (levels 74 and 75, 72 units apart) stay clear of each other.
void tile_face(Canvas& canvas, bool open) {
    // On the 64 by 64 picture the centre is (32, 30) and the ring has radius 26, so it spans 6 to
    // 58 across and 4 to 56 down. The spare 8 pixels below hold the shadow, which falls 3 down and
    // is then blurred.
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0 - 2, r = 23;
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { disc(c, cx, cy, r + 3); cairo_fill(c); }, 1,
                3, 4, {0.2, 0.1, 0, 0.5});
    disc(cr, cx, cy, r + 3);
    // The gradient ends 3 pixels short of the ring's edge at top and bottom; cairo carries the end
    // colours on beyond it.
    Pattern ring = linear(0, cy - r, 0, cy + r);
    if (open) {
        ring.stop(0, hex(0xfff0a0)).stop(0.5, hex(0xe0a420)).stop(1, hex(0x9a6510));
    } else {
        ring.stop(0, hex(0xd8d8d8)).stop(1, hex(0x7a7a7a));
    }
    cairo_set_source(cr, ring);
    // Preserving the path lets the outline below reuse the same circle, since a plain cairo_fill
    // would clear it.
    cairo_fill_preserve(cr);
    set_color(cr, open ? hex(0x5a3a08) : hex(0x4a4a4a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The ball has radius 22 against the ring's 26, so a band of 4 pixels stays visible around it.
    glossy_ball(cr, cx, cy, r - 1, open ? hex(0x1e88e5) : hex(0x8f98a3));
}

// A DrawFn takes nothing but a canvas, so these wrappers bind the flag.
void tile(Canvas& c) { tile_face(c, true); }
void tile_locked(Canvas& c) { tile_face(c, false); }

// Everything scales with s around (x, y). The ink runs from about y - 11.75s, the top of the
// shackle's stroke, to y + 12.6s, the body's lower outline, and is about 21s wide. With s = 3 that
// is roughly 73 by 64 pixels.
void padlock(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    // With y growing downwards, pi to 2 pi is the upper half circle. The body comes after it, so
    // the body's outline covers the joints where the shackle ends.
    cairo_arc(cr, x, y - 3 * s, 7 * s, kPi, 2 * kPi);
    set_color(cr, hex(0x3d434b));
    cairo_set_line_width(cr, 3.5 * s);
    cairo_stroke(cr);
    rounded_rect(cr, x - 10 * s, y - 3 * s, 20 * s, 15 * s, 3 * s);
    Pattern body = linear(0, y - 3 * s, 0, y + 12 * s);
    body.stop(0, hex(0xffe27a)).stop(1, hex(0xc58a16));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x5a3a08));
    cairo_set_line_width(cr, 1.2 * s);
    cairo_stroke(cr);
    disc(cr, x, y + 3.5 * s, 2.2 * s);
    set_color(cr, hex(0x5a3a08));
    cairo_fill(cr);
}

void tile_lock(Canvas& c) { padlock(c.cr(), c.width() / 2.0, c.height() / 2.0 + 1, 1.0); }

// The tips reach 7 from the centre of an 18 pixel picture, which leaves 2 pixels around them for
// the outline.
void map_star(Canvas& canvas, bool lit) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    star(cr, cx, cy, 7, 3.1);
    if (lit) {
        Pattern g = linear(0, cy - 7, 0, cy + 7);
        g.stop(0, hex(0xfff3a0)).stop(1, hex(0xf0a818));
        // cairo_set_source takes its own reference to the pattern, so the source stays valid for
        // the fill below although g has gone out of scope by then.
        cairo_set_source(cr, g);
    } else {
        set_color(cr, hex(0xb9ab8c));
    }
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x6b4a10));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void star_lit(Canvas& c) { map_star(c, true); }
void star_dark(Canvas& c) { map_star(c, false); }

void score_plate(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The inset of 1 pixel keeps the outer half of the 1 pixel outline inside the picture.
    pill(cr, 1, 1, canvas.width() - 2, canvas.height() - 2);
    set_color(cr, hex(0x3a2410, 0.72));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xf6e7bf, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void road_dot(Canvas& canvas, bool lit) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    if (lit) {
        // The glow fades to nothing at radius 11, the edge of the 22 pixel picture, so no square
        // border shows. At the dot's rim, radius 5, it is a third of the way out and its alpha is
        // 0.9 * 2/3 = 0.6.
        Pattern glow = radial(cx, cy, 2, cx, cy, cx);
        glow.stop(0, {1, 0.95, 0.6, 0.9}).stop(1, {1, 0.85, 0.4, 0});
        disc(cr, cx, cy, cx);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
    }
    disc(cr, cx, cy, 5);
    // The inner circle sits up and to the left of the centre, which puts the bright spot there.
    Pattern g = radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 5);
    if (lit) {
        g.stop(0, hex(0xfffbe0)).stop(1, hex(0xf0b020));
    } else {
        g.stop(0, hex(0xa07a50)).stop(1, hex(0x6a4424));
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, lit ? hex(0x8a5a08) : hex(0x3e2612));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void dot_lit(Canvas& c) { road_dot(c, true); }
void dot_dark(Canvas& c) { road_dot(c, false); }

// A red map pin with a white star: you are here.
void marker(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // On the 44 by 56 picture the head's centre is (22, 21) and the tip is at y 53, 32 below it.
    const double cx = canvas.width() / 2.0, top = 4, r = 17, tip = canvas.height() - 3;
    auto shape = [&](cairo_t* c) {
        cairo_new_path(c);
        // The arc runs clockwise over the top from 147.6 to 392.4 degrees. Seen from a tip 32
        // away, a circle of radius 17 has its tangent points near 147.9 and 32.1 degrees, so the
        // straight sides leave the head without a visible corner. A change to top, r or tip needs
        // new angles.
        cairo_arc(c, cx, top + r, r, kPi * 0.82, kPi * 2.18);
        cairo_line_to(c, cx, tip);
        cairo_close_path(c);
    };
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { shape(c); cairo_fill(c); }, 2, 3, 3,
                {0.2, 0.05, 0, 0.5});
    shape(cr);
    Pattern body = linear(cx - r, 0, cx + r, 0);
    body.stop(0, hex(0xff6f5a)).stop(0.55, hex(0xe0302a)).stop(1, hex(0x9c1a14));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x5e0d08));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    disc(cr, cx, top + r, 10);
    set_color(cr, hex(0xfff6e0));
    cairo_fill(cr);
    star(cr, cx, top + r, 8, 3.5);
    set_color(cr, hex(0xf0a818));
    cairo_fill(cr);
    glossy_highlight(cr, cx - r * 0.7, top + 2, r * 1.4, r * 0.8, r * 0.4, 0.45);
}

void marker_light(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The squash turns the circle of radius 36 into an ellipse about 15 high on either side, the
    // half height of the 30 pixel picture. The gradient is set under the same matrix, so it is
    // squashed too and reaches zero alpha at the rim.
    cairo_scale(cr, 1, 0.42);
    Pattern g = radial(0, 0, 2, 0, 0, cx);
    g.stop(0, {1, 0.98, 0.7, 0.95}).stop(0.45, {1, 0.85, 0.35, 0.6}).stop(1, {1, 0.8, 0.3, 0});
    disc(cr, 0, 0, cx);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Over a page whose levels are all locked: a veil, a chained padlock and the reason.
void page_lock(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The veil covers the whole canvas and is painted first, so it does not dim the chains, plate
    // and text.
    set_color(cr, hex(0x1a1208, 0.45));
    cairo_paint(cr);
    const double cy = h / 2 - 30;
    // Two straight chains cross at (w / 2, cy), the second mirrored by s. The crossing itself ends
    // up behind the plate of radius 62.
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? 1 : -1;
        for (int i = -9; i <= 9; ++i) {
            const double x = w / 2 + i * 26, y = cy + s * i * 14;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The angle follows the step between links: atan(14 / 26) is about 0.49. Links are
            // 29.5 apart and, with the 4 pixel stroke, 32 long, so neighbours overlap by about 2.5
            // and the chain has no gaps.
            cairo_rotate(cr, s * 0.49);
            ellipse(cr, 0, 0, 14, 7);
            set_color(cr, hex(0x9aa3ad));
            cairo_set_line_width(cr, 4);
            // The wide light stroke keeps the path, so the thin dark line runs along the middle of
            // the same link.
            cairo_stroke_preserve(cr);
            set_color(cr, hex(0x4a525a));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { disc(c, w / 2, cy, 62); cairo_fill(c); }, 0, 6,
                10, {0, 0, 0, 0.6});
    disc(cr, w / 2, cy, 62);
    Pattern plate = linear(0, cy - 62, 0, cy + 62);
    plate.stop(0, hex(0x8a5a30)).stop(1, hex(0x4e3018));
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xe0a420));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    padlock(cr, w / 2, cy + 2, 3.0);
    TextStyle st;
    st.size = 26;
    st.fill = hex(0xfff6dc);
    st.outline = hex(0x3a2410);
    st.outline_width = 6;
    outlined_text(cr, canvas.width(), canvas.height(), "Locked", w / 2, cy + 100, st);
    // The second line of text keeps the fill and outline colours and changes just the size and
    // outline width.
    st.size = 17;
    st.outline_width = 5;
    outlined_text(cr, canvas.width(), canvas.height(), "Clear the map before this one", w / 2, cy + 132, st);
}

// The bar's wood, w by h from the top left, shaded by `fill`, with grain from `seed`.
void bar_wood(cairo_t* cr, double w, double h, const Pattern& fill, std::uint64_t seed) {
    // Expects the bar's top left corner at the origin and `fill` given in the same coordinates.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    Rng rng(seed);
    for (int i = 0; i < 22; ++i) {
        // The grain needs no clip. A line starts at least 4 from either edge, its control points
        // shift by at most 3, and half its width is at most 0.8, so the ink stays inside the bar.
        const double y = rng.uniform(4, h - 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + rng.uniform(-3, 3), w * 0.7, y + rng.uniform(-3, 3), w, y);
        set_color(cr, hex(0x4e3018, rng.uniform(0.1, 0.25)));
        cairo_set_line_width(cr, rng.uniform(0.6, 1.6));
        cairo_stroke(cr);
    }
}

// The wooden bar along the top with room for the back button and the high score; the page
// centres it at design y 32, so the bar runs from just above the screen's top down to 60.
void top_bar(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The lowest 8 pixels belong to the shadow. The 72 pixel picture centred at 32 starts at -4,
    // and its 64 pixels of wood end at 60.
    const double w = canvas.width(), h = canvas.height() - 8;
    // The shade runs on past both ends, as the game carries the bar on to the sides of wide screens.
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { cairo_rectangle(c, -20, 0, w + 40, h); cairo_fill(c); },
                0, 3, 5, {0.15, 0.08, 0, 0.6});
    Pattern fill = linear(0, 0, 0, h);
    fill.stop(0, hex(0xb07a44)).stop(0.5, hex(0x8a5a30)).stop(1, hex(0x6a421f));
    bar_wood(cr, w, h, fill, 0xba5);
    // The gold edge is laid over the finished wood so that no grain crosses it.
    cairo_rectangle(cr, 0, h - 4, w, 4);
    set_color(cr, hex(0xe0a420));
    cairo_fill(cr);
    // The sunken slot the high score's digits sit in, with its label above.
    rounded_rect(cr, w / 2 - 96, 24, 192, 34, 11);
    set_color(cr, hex(0x2e1c0c, 0.7));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xf6e7bf, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 11;
    st.fill = hex(0xffe9a8);
    st.outline = hex(0x3a2410);
    st.outline_width = 3.5;
    outlined_text(cr, canvas.width(), canvas.height(), "HIGH SCORE", w / 2, 15, st);
    // The stars stand level with the slot's middle, y 24 + 17 = 41. Their tips reach in to 108
    // from the centre, 12 clear of the slot's end at 96.
    for (double x : {w / 2 - 118, w / 2 + 118}) {
        star(cr, x, 41, 10, 4.5);
        set_color(cr, hex(0xf0b020));
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x5a3a08));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// A round glossy button with a white sign: the house of the back button, the flips' arrows.
void round_button(Canvas& canvas, const Color& base, bool right, bool home) {
    cairo_t* cr = canvas.cr();
    // On the 72 pixel picture the rim of radius 31 spans 3 to 65 down, leaving 7 pixels below for
    // the shadow.
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0 - 2, r = 28;
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { disc(c, cx, cy, r + 3); cairo_fill(c); }, 0, 4,
                4, {0.15, 0.05, 0, 0.55});
    disc(cr, cx, cy, r + 3);
    set_color(cr, hex(0xfff6dc));
    cairo_fill(cr);
    glossy_ball(cr, cx, cy, r, base);
    const double s = right ? 1 : -1;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 1);
    // The arrow is described once, pointing right, and mirrored for the left. The house is
    // symmetric, so the flag makes no difference to it.
    cairo_scale(cr, s, 1);
    cairo_new_path(cr);
    if (home) {
        // A house: the way back to the title menu.
        cairo_move_to(cr, 0, -15);
        // The doorway is a notch in the outline between x -3 and 3, so the ball's colour shows
        // through it.
        cairo_line_to(cr, 16, -1);
        cairo_line_to(cr, 11, -1);
        cairo_line_to(cr, 11, 13);
        cairo_line_to(cr, 3, 13);
        cairo_line_to(cr, 3, 4);
        cairo_line_to(cr, -3, 4);
        cairo_line_to(cr, -3, 13);
        cairo_line_to(cr, -11, 13);
        cairo_line_to(cr, -11, -1);
        cairo_line_to(cr, -16, -1);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, -10, -7);
        cairo_line_to(cr, 2, -7);
        cairo_line_to(cr, 2, -15);
        cairo_line_to(cr, 16, 0);
        cairo_line_to(cr, 2, 15);
        cairo_line_to(cr, 2, 7);
        cairo_line_to(cr, -10, 7);
        cairo_close_path(cr);
    }
    set_color(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    set_color(cr, base.darker(0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void button_back(Canvas& c) { round_button(c, hex(0xf08a1c), false, true); }
void flip_prev(Canvas& c) { round_button(c, hex(0x2fa84f), false, false); }
void flip_next(Canvas& c) { round_button(c, hex(0x2fa84f), true, false); }

// These constants are constructed in the order written, which is the order of the list. The sizes
// are tied to the fixed radii in the painters, so a smaller picture would cut off rims and
// shadows.
const Register r_tile("levelmap/tile.png", 64, 64, tile);
const Register r_tile_locked("levelmap/tile_locked.png", 64, 64, tile_locked);
const Register r_tile_lock("levelmap/tile_lock.png", 30, 30, tile_lock);
const Register r_star_lit("levelmap/star_lit.png", 18, 18, star_lit);
const Register r_star_dark("levelmap/star_dark.png", 18, 18, star_dark);
const Register r_score_plate("levelmap/score_plate.png", 74, 20, score_plate);
const Register r_dot_lit("levelmap/dot_lit.png", 22, 22, dot_lit);
const Register r_dot_dark("levelmap/dot_dark.png", 22, 22, dot_dark);
const Register r_marker("levelmap/marker.png", 44, 56, marker);
const Register r_marker_light("levelmap/marker_light.png", 72, 30, marker_light);
const Register r_page_lock("levelmap/page_lock.png", 480, 800, page_lock);
// The plank the game lays above the bar where a notch or a status bar covers the screen's top.
void top_bar_cap(Canvas& canvas) {
    // The shades run opposite to the bar's: this plank ends at the bottom in 0xb07a44, the colour
    // the bar starts with, so the two meet without a step. Its own seed gives it different grain.
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    Pattern fill = linear(0, 0, 0, h);
    fill.stop(0, hex(0x8a5a30)).stop(1, hex(0xb07a44));
    bar_wood(cr, w, h, fill, 0xba6);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    set_color(cr, hex(0x4e3018, 0.6));
    cairo_fill(cr);
}

const Register r_top_bar("levelmap/top_bar.png", 480, 72, top_bar);
const Register r_top_bar_cap("levelmap/top_bar_cap.png", 480, 64, top_bar_cap);
const Register r_back("levelmap/button_back.png", 72, 72, button_back);
const Register r_flip_prev("levelmap/flip_prev.png", 72, 72, flip_prev);
const Register r_flip_next("levelmap/flip_next.png", 72, 72, flip_next);

}  // namespace
}  // namespace gen
