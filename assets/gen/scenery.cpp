// Scenery pieces shared by the page and map pictures: sea-floor life, rocks and bubbles.
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void bubble(cairo_t* cr, double x, double y, double r) {
    Pattern body = radial(x, y, 0, x, y, r);
    body.stop(0, {1, 1, 1, 0.02}).stop(0.75, {0.8, 0.95, 1, 0.12}).stop(1, {1, 1, 1, 0.55});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    // Below r = 10 the rim would get thinner than 0.8, so it stops there: r = 5 gives 0.8, not
    // 0.4.
    cairo_set_line_width(cr, std::max(0.8, r * 0.08));
    cairo_stroke(cr);
    ellipse(cr, x - r * 0.38, y - r * 0.4, r * 0.28, r * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

namespace {

// Strokes one bent branch from (x, y) to its tip, then calls itself from that tip with shorter,
// thinner branches until depth reaches 0. The colour is whatever source the caller has set. The
// shape depends on the order of draws from rng, so an added or moved draw changes every later
// branch.
void coral(cairo_t* cr, Rng& rng, double x, double y, double angle, double len, double width, int depth) {
    const double x2 = x + len * std::cos(angle);
    const double y2 = y + len * std::sin(angle);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.5 * std::cos(angle + 0.3), y + len * 0.5 * std::sin(angle + 0.3), x2, y2, x2, y2);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    if (depth == 0) return;
    const int kids = depth > 2 ? 2 : rng.range(1, 2);
    for (int i = 0; i < kids; ++i) {
        // The first child turns to the negative side and a second to the positive, so a pair
        // always forks apart. Drawing the spread in its own statement fixes its place before the
        // length draw.
        const double spread = (i == 0 ? -1 : 1) * rng.uniform(0.3, 0.6);
        coral(cr, rng, x2, y2, angle + spread, len * rng.uniform(0.62, 0.8), width * 0.78, depth - 1);
    }
}

}  // namespace

// Branching coral leaning by `lean` radians; drawn in three passes from one seed: dark outline, colour, lit core.
void coral_tree(cairo_t* cr, std::uint64_t seed, double x, double y, double scale, double lean, const Color& c) {
    // The pass loop is outside the branch loop so that all three outlines lie beneath all the
    // colour; otherwise one limb's dark edge would cut across its neighbour.
    for (int pass = 0; pass < 3; ++pass) {
        const Color shade = pass == 0 ? c.darker(0.45) : pass == 1 ? c : c.lighter(0.3).with_alpha(0.55);
        set_color(cr, shade);
        // Added to 14, this gives root widths of 18, 14 and 5 before scaling, so the outline shows
        // 2 units on each side of the colour.
        const double extra = pass == 0 ? 4 : pass == 1 ? 0 : -9;
        for (int i = 0; i < 3; ++i) {
            // Negative y is up, so -kPi / 2 points straight up; the three limbs fan out at -0.45,
            // 0 and +0.45 radians around the lean.
            const double a = -kPi / 2 + lean + (i - 1) * 0.45;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            // A lit core strip runs slightly up-left of each branch.
            if (pass == 2) cairo_translate(cr, -2, -2);
            // A fresh generator from the same seed in each pass repeats the same branching, which
            // keeps outline, colour and core on top of each other.
            Rng branch(seed * 7 + static_cast<std::uint64_t>(i));
            coral(cr, branch, 0, 0, a, 46, std::max(2.0, 14 + extra), 4);
            cairo_restore(cr);
        }
    }
}

// Traces the frond as one closed shape, up the left edge and back down the right. The sideways
// offset is multiplied by t, so the root stays at x while the tip swings furthest, and x also
// shifts the wave so that fronds side by side bend differently. Both loops must use the same
// offset formula or the edges drift apart. With width 10 the half-width runs from 6 at the root to
// 1 at the tip.
void seaweed(cairo_t* cr, double x, double y, double height, double sway, double width, const Color& c) {
    const int n = 28;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double off = std::sin(t * 5.0 + x * 0.05) * sway * t;
        cairo_line_to(cr, x + off - width * (1 - t) * 0.5 - 1, y - t * height);
    }
    for (int i = n; i >= 0; --i) {
        const double t = static_cast<double>(i) / n;
        const double off = std::sin(t * 5.0 + x * 0.05) * sway * t;
        cairo_line_to(cr, x + off + width * (1 - t) * 0.5 + 1, y - t * height);
    }
    cairo_close_path(cr);
    Pattern g = linear(x - width, 0, x + width, 0);
    g.stop(0, c.darker(0.25)).stop(0.5, c.lighter(0.15)).stop(1, c.darker(0.35));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, c.darker(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void starfish(cairo_t* cr, double x, double y, double r, double rot, const Color& c) {
    star(cr, x, y, r, r * 0.45, 5, rot);
    set_color(cr, c);
    cairo_fill_preserve(cr);
    set_color(cr, c.darker(0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + rot + i * 2 * kPi / 5;
        for (int k = 1; k <= 2; ++k) {
            cairo_arc(cr, x + std::cos(a) * r * 0.3 * k, y + std::sin(a) * r * 0.3 * k, 1.3, 0, 2 * kPi);
            set_color(cr, c.lighter(0.5));
            cairo_fill(cr);
        }
    }
}

void clam(cairo_t* cr, double x, double y, double r, double rot) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    cairo_move_to(cr, 0, r * 0.35);
    cairo_arc(cr, 0, r * 0.35, r, kPi * 1.1, kPi * 1.9);
    cairo_close_path(cr);
    Pattern g = linear(0, -r, 0, r * 0.4);
    g.stop(0, hex(0xfff1e6)).stop(1, hex(0xf2a7a0));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0xa8645c));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 1; i < 5; ++i) {
        // Divides the shell's 0.8 pi arc into five parts and draws the four inner ribs, from 1.26
        // pi to 1.74 pi; the two ends are already the straight sides of the outline.
        const double a = kPi * (1.1 + 0.8 * i / 5);
        cairo_move_to(cr, 0, r * 0.35);
        cairo_line_to(cr, r * 0.95 * std::cos(a), r * 0.35 + r * 0.95 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rock(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry, const RockColors& c) {
    blob(cr, rng, x, y, rx, ry, 0.1);
    // The gradient ends at 0.8 of ry below the centre, so the foot of the rock is wholly in the
    // bottom colour.
    Pattern g = linear(0, y - ry, 0, y + ry * 0.8);
    g.stop(0, c.top).stop(0.5, c.middle).stop(1, c.bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, c.outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Moss and light on the top.
    cairo_save(cr);
    blob(cr, rng, x, y, rx, ry, 0.1);
    cairo_clip(cr);
    ellipse(cr, x - rx * 0.2, y - ry * 0.85, rx * 0.7, ry * 0.35);
    set_color(cr, c.light);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace gen
