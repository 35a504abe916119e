/*
 * Paints small top-down scenery pieces with cairo, each placed by a centre point and a radius and
 * built from layers laid back to front: a shadow or glow where there is one, then the body, then
 * surface detail. Shading and outlines go through the shared fill, shadow and glow helpers at the
 * top, which the pieces call with paths they have just built. Pieces that take an Rng draw their
 * variation from the caller's generator, so the order and number of draws decide how everything
 * painted afterwards from that generator looks.
 */
#include "map_pieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen::maps {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

namespace {
// Expects a current path and an already chosen source. The fill must preserve the path because the
// stroke reuses it; the stroke then consumes it, so callers end with an empty path. Stroking
// second keeps the inner half of the line visible over the fill.
void outline(cairo_t* cr, const Color& line, double width) {
    cairo_fill_preserve(cr);
    set_color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
}  // namespace

void fill_and_outline(cairo_t* cr, const Color& fill, const Color& line, double width) {
    set_color(cr, fill);
    outline(cr, line, width);
}

void fill_and_outline(cairo_t* cr, cairo_pattern_t* fill, const Color& line, double width) {
    cairo_set_source(cr, fill);
    outline(cr, line, width);
}

// One lift value drives both offset and softness, so higher objects throw longer, blurrier
// shadows: lift 3 passes 1.8, 3 and 6, while lift 10 passes 6, 10 and 13. The shape callbacks here
// build and fill their path on the context they are handed, not on the canvas context they could
// capture.
void cast_shadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double lift, double alpha) {
    drop_shadow(canvas.cr(), canvas.width(), canvas.height(), shape, lift * 0.6, lift, static_cast<int>(lift + 3),
                {0, 0, 0, alpha});
}

void glow(cairo_t* cr, Point p, double r, const Color& c) {
    Pattern g = radial(p.x, p.y, 0, p.x, p.y, r);
    // Alpha falls quickly and then tails off to zero at r, so the disc has no visible rim. With
    // c.a at 0.35, the stop at 0.4 gets about 0.16.
    g.stop(0, c).stop(0.4, c.with_alpha(c.a * 0.45)).stop(1, c.with_alpha(0));
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

void barrel_top(Canvas& canvas, Point p, double r, bool afloat) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) {
        cairo_arc(k, p.x, p.y, r, 0, 2 * kPi);
        cairo_fill(k);
    }, 3, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    // The inner circle sits up and to the left of the centre, which puts the highlight there, in
    // line with the rim glint drawn further down.
    Pattern wood = radial(p.x - r * 0.3, p.y - r * 0.3, 1, p.x, p.y, r);
    wood.stop(0, hex(0xc98d4e)).stop(1, hex(0x7a4b24));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    // Two hoops, each pulled in by 1 so the stroke stays on the wood: r = 20 gives radii 19 and
    // 13.4. The exact comparison with 1.0 works because k comes straight from the literal list.
    for (const double k : {1.0, 0.72}) {
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r * k - 1, 0, 2 * kPi);
        set_color(cr, hex(0x3b2a1c));
        cairo_set_line_width(cr, k == 1.0 ? 2.2 : 1.4);
        cairo_stroke(cr);
    }
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, p.x + i * r * 0.3, p.y - r * 0.68);
        cairo_line_to(cr, p.x + i * r * 0.3, p.y + r * 0.68);
        set_color(cr, hex(0x5a3a1e, 0.6));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, angles between pi and 1.5 pi cover the upper left, so this short arc
    // reads as light catching the rim.
    cairo_arc(cr, p.x - r * 0.1, p.y - r * 0.1, r * 0.85, kPi * 1.05, kPi * 1.45);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (afloat) {
        ellipse(cr, p.x, p.y + r * 0.1, r * 1.35, r * 1.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// The side is 1.35 r, so the half diagonal is about 0.95 r and the crate stays within radius r at
// any rotation.
void crate_top(Canvas& canvas, Point p, double r, double rot) {
    cairo_t* cr = canvas.cr();
    const double s = r * 1.35;
    // Leaves a rotated path behind after restoring the context. Cairo transforms points as they
    // are added, so the path keeps its rotation while later gradients and strokes use the
    // unrotated space. That is why the body gradient runs from upper left to lower right whatever
    // rot is.
    auto box = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, p.x, p.y);
        cairo_rotate(k, rot);
        rounded_rect(k, -s / 2, -s / 2, s, s, 2);
        cairo_restore(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { box(k); cairo_fill(k); }, 4, 0.45);
    box(cr);
    Pattern g = linear(p.x - s / 2, p.y - s / 2, p.x + s / 2, p.y + s / 2);
    g.stop(0, hex(0xd9a866)).stop(1, hex(0x9a6a34));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rot);
    for (int i = 1; i < 4; ++i) {
        // Three seams at the quarter lines: s = 40 gives y = -10, 0 and 10.
        const double y = -s / 2 + s * i / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, -s / 2 + 2, y);
        cairo_line_to(cr, s / 2 - 2, y);
        set_color(cr, hex(0x5a3a1a, 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Frame and cross brace.
    rounded_rect(cr, -s / 2 + 1.5, -s / 2 + 1.5, s - 3, s - 3, 1.5);
    set_color(cr, hex(0x6e4420));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -s / 2 + 3, -s / 2 + 3);
    cairo_line_to(cr, s / 2 - 3, s / 2 - 3);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    box(cr);
    set_color(cr, hex(0x3a220e));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Draws from rng only twice, before any painting. The frond shapes then depend on i alone, which
// lets the shadow, dark rim, leaf and midrib passes line up exactly.
void palm_top(Canvas& canvas, Rng& rng, Point p, double r, const Color& leaf) {
    cairo_t* cr = canvas.cr();
    const int n = rng.range(7, 9);
    const double turn = rng.uniform(0, 2 * kPi);
    auto fronds = [&](cairo_t* k, double grow) {
        for (int i = 0; i < n; ++i) {
            const double a = turn + 2 * kPi * i / n;
            // The sine varies the length between 0.7 r and r without using rng. For r = 50, frond
            // 0 is 42.5 long and frond 1 about 48.
            const double len = r * (0.85 + 0.15 * std::sin(i * 2.3));
            const double ca = std::cos(a), sa = std::sin(a);
            const double w = r * 0.2 + grow;
            cairo_new_path(k);
            cairo_move_to(k, p.x, p.y);
            // (-sa, ca) is the sideways direction of the frond. This curve bulges to one side on
            // the way to the tip, and the next returns on the other side with smaller factors,
            // giving a slightly lopsided leaf. A positive grow widens both sides and pushes the
            // tip outward.
            cairo_curve_to(k, p.x + ca * len * 0.4 - sa * w, p.y + sa * len * 0.4 + ca * w, p.x + ca * len * 0.8 - sa * w * 0.8,
                           p.y + sa * len * 0.8 + ca * w * 0.8, p.x + ca * (len + grow), p.y + sa * (len + grow));
            cairo_curve_to(k, p.x + ca * len * 0.8 + sa * w * 0.5, p.y + sa * len * 0.8 - ca * w * 0.5,
                           p.x + ca * len * 0.4 + sa * w * 0.7, p.y + sa * len * 0.4 - ca * w * 0.7, p.x, p.y);
            cairo_fill(k);
        }
    };
    cast_shadow(canvas, [&](cairo_t* k) { fronds(k, 0); }, 10, 0.35);
    set_color(cr, leaf.darker(0.5));
    // The enlarged dark pass goes first, so the normal-sized pass on top leaves a thin edge
    // showing.
    fronds(cr, 1.2);
    Pattern g = radial(p.x, p.y, 0, p.x, p.y, r);
    g.stop(0, leaf.darker(0.2)).stop(0.6, leaf).stop(1, leaf.lighter(0.25));
    cairo_set_source(cr, g);
    fronds(cr, 0);
    // Midribs.
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * kPi * i / n;
        // Must stay the same formula as in fronds, or the ribs would drift off their leaves.
        const double len = r * (0.85 + 0.15 * std::sin(i * 2.3));
        cairo_new_path(cr);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + std::cos(a) * len * 0.92, p.y + std::sin(a) * len * 0.92);
        set_color(cr, leaf.lighter(0.45).with_alpha(0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.13, 0, 2 * kPi);
    set_color(cr, hex(0x7a5230));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is close to a third of a turn, so the three dots sit almost evenly around
        // the hub.
        const double a = turn + i * 2.1;
        cairo_new_path(cr);
        cairo_arc(cr, p.x + std::cos(a) * r * 0.12, p.y + std::sin(a) * r * 0.12, r * 0.07, 0, 2 * kPi);
        set_color(cr, hex(0x5a3a1c));
        cairo_fill(cr);
    }
}

void bush(Canvas& canvas, Rng& rng, Point p, double r, const Color& leaf) {
    cairo_t* cr = canvas.cr();
    struct Clump {
        Point c;
        double r;
    };
    std::vector<Clump> clumps;
    const int n = rng.range(5, 7);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n + rng.uniform(-0.3, 0.3);
        // Outer clumps reach at most 0.45 r + 0.55 r = r, so the bush keeps to its radius apart
        // from the dark rim.
        clumps.push_back({{p.x + std::cos(a) * r * 0.45, p.y + std::sin(a) * r * 0.45}, r * rng.uniform(0.42, 0.55)});
    }
    // Fills the hole in the middle of the ring. Being last in the list, it is also painted on top.
    clumps.push_back({p, r * 0.55});
    auto all = [&](cairo_t* k, double grow) {
        cairo_new_path(k);
        for (const Clump& c : clumps) {
            // Without a new sub-path, cairo would join each circle to the previous one with a
            // line. All circles go into a single fill, so overlaps merge into one silhouette
            // instead of being painted twice.
            cairo_new_sub_path(k);
            cairo_arc(k, c.c.x, c.c.y, c.r + grow, 0, 2 * kPi);
        }
        cairo_fill(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { all(k, 0); }, 6, 0.4);
    set_color(cr, leaf.darker(0.55));
    all(cr, 1.3);
    for (const Clump& c : clumps) {
        Pattern g = radial(c.c.x - c.r * 0.35, c.c.y - c.r * 0.4, 0.5, c.c.x, c.c.y, c.r);
        g.stop(0, leaf.lighter(0.35)).stop(0.7, leaf).stop(1, leaf.darker(0.3));
        cairo_new_path(cr);
        cairo_arc(cr, c.c.x, c.c.y, c.r, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
}

void flower(cairo_t* cr, Point p, double r, const Color& petal, double rot) {
    for (int i = 0; i < 5; ++i) {
        const double a = rot + 2 * kPi * i / 5;
        // Petals reach 0.55 r + 0.45 r = r. Their inner edges stop 0.1 r short of the centre, and
        // the disc painted last covers that gap.
        ellipse(cr, p.x + std::cos(a) * r * 0.55, p.y + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
        fill_and_outline(cr, petal, petal.darker(0.45), 0.8);
    }
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.3, 0, 2 * kPi);
    fill_and_outline(cr, hex(0xffd54f), hex(0xb07a10), 0.8);
}

void pool(Canvas& canvas, Rng& rng, Point p, double r, const Color& shallow, const Color& deep, bool shine) {
    cairo_t* cr = canvas.cr();
    // Both outlines are drawn from copies of the same generator state, so the bank and the water
    // share one wobble and the bank shows as an even border. Reassigning shape before the second
    // blob rewinds it.
    Rng shape = rng;
    blob(cr, shape, p.x, p.y, r * 1.08, r * 0.8, 0.12);
    set_color(cr, shallow.darker(0.45).with_alpha(0.8));
    cairo_fill(cr);
    shape = rng;
    blob(cr, shape, p.x, p.y, r, r * 0.72, 0.12);
    Pattern g = radial(p.x + r * 0.1, p.y + r * 0.1, 1, p.x, p.y, r);
    g.stop(0, deep).stop(1, shallow);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    if (shine) {
        ellipse(cr, p.x - r * 0.35, p.y - r * 0.25, r * 0.3, r * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    // The blobs used only the copy, so the caller's generator is advanced here by one step;
    // otherwise the next pool would start from the same state and repeat this shape.
    rng.next();
}

void gold_pile(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) {
        ellipse(k, p.x, p.y, r, r * 0.7);
        cairo_fill(k);
    }, 3, 0.35);
    // Coin size does not scale with r; larger piles get more coins instead. r = 20 gives 24 coins,
    // and an r below about 0.84 gives none, leaving just the shadow.
    const int n = static_cast<int>(r * 1.2);
    for (int i = 0; i < n; ++i) {
        // The square root spreads coins evenly over the area instead of crowding the centre: a
        // draw of 0.25 lands at 0.4 r. The 0.7 squash on the next line matches the shadow's
        // ellipse.
        const double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform()) * r * 0.8;
        const Point c{p.x + std::cos(a) * d, p.y + std::sin(a) * d * 0.7};
        const double cr_ = rng.uniform(3.2, 4.5);
        ellipse(cr, c.x, c.y, cr_, cr_ * rng.uniform(0.6, 1));
        Pattern g = linear(c.x - cr_, c.y - cr_, c.x + cr_, c.y + cr_);
        g.stop(0, hex(0xfff2a0)).stop(0.5, hex(0xf0b820)).stop(1, hex(0x9a6a08));
        fill_and_outline(cr, g, hex(0x6a4404), 0.8);
    }
}

void crystals(Canvas& canvas, Rng& rng, Point p, double r, const Color& c) {
    cairo_t* cr = canvas.cr();
    glow(cr, p, r * 1.9, c.with_alpha(0.35));
    const int n = rng.range(3, 5);
    for (int i = 0; i < n; ++i) {
        // Upward is -pi / 2 because y points down; each crystal leans up to 0.9 radians, about 52
        // degrees, to either side.
        const double a = -kPi / 2 + rng.uniform(-0.9, 0.9);
        const double len = r * rng.uniform(0.6, 1.1), w = r * rng.uniform(0.18, 0.28);
        const Point base{p.x + rng.uniform(-r, r) * 0.35, p.y + r * 0.4};
        const Point tip{base.x + std::cos(a) * len, base.y + std::sin(a) * len};
        // Half-width vector perpendicular to the axis. The sides run parallel to three quarters of
        // the length, then narrow to the tip.
        const double nx = -std::sin(a) * w, ny = std::cos(a) * w;
        const Point mid{base.x + std::cos(a) * len * 0.75, base.y + std::sin(a) * len * 0.75};
        cairo_new_path(cr);
        cairo_move_to(cr, base.x - nx, base.y - ny);
        cairo_line_to(cr, mid.x - nx, mid.y - ny);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_line_to(cr, mid.x + nx, mid.y + ny);
        cairo_line_to(cr, base.x + nx, base.y + ny);
        cairo_close_path(cr);
        Pattern g = linear(base.x - nx, base.y - ny, base.x + nx, base.y + ny);
        // The near-coincident stops at 0.5 and 0.51 make a sharp break along the axis, which reads
        // as a lit facet meeting a shaded one.
        g.stop(0, c.lighter(0.6)).stop(0.5, c).stop(0.51, c.darker(0.2)).stop(1, c.darker(0.45));
        fill_and_outline(cr, g, c.darker(0.65), 1);
    }
}

}  // namespace gen::maps
