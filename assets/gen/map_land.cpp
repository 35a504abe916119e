// Land scenes: sand (beach, treasure island, dunes, desert), jungle (grass, swamp) and stone
// (temple floor, overgrown ruins). The track is a trench cut into the ground.
#include "map_art.h"
#include "map_pieces.h"
#include "noise.h"
#include "scenery.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gen::maps {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- sand

struct SandColors {
    Color light, dark;
    double ripple;  // strength of the wind ripples
};
const std::array<SandColors, 4> kSand = {{
    {hex(0xf4e2b0), hex(0xd9b878), 0.05},  // beach
    {hex(0xf0d89c), hex(0xcfa768), 0.05},  // treasure island
    {hex(0xf2d49a), hex(0xc99a5a), 0.09},  // dunes
    {hex(0xe8b880), hex(0xb8784a), 0.08},  // red desert
}};

// Mixes the two sand colours by a broad noise, lays wind ripples over them and adds the grain
// last, so that specks stay sharp on crests and in troughs alike.
void sand_ground(Canvas& canvas, const MapScene&, const Look& look) {
    const SandColors& c = kSand[static_cast<std::size_t>(look.variant) % kSand.size()];
    const Noise patch(look.seed), warp(look.seed + 1), fine(look.seed + 2);
    paint_pixels(canvas, [&](double x, double y) {
        const double n = patch.fbm(x / 130, y / 130, 4);
        Color col = mix(c.light, c.dark, smoothstep(0.2, 0.85, n));
        const double w = warp.fbm(x / 110, y / 110, 3);
        // The direction (0.8, 0.6) has length 1, so crests are 2 pi * 7.5, about 47 pixels, apart
        // before warping. The noise w bends them: a change of 0.1 moves the phase by 1.4, or some
        // 10 pixels.
        const double ripple = std::sin((x * 0.8 + y * 0.6) / 7.5 + w * 14);
        // Troughs darken 1.4 times as much as crests lighten. On the dunes that is up to 0.09
        // lighter and 0.126 darker.
        col = ripple > 0 ? col.lighter(ripple * c.ripple) : col.darker(-ripple * c.ripple * 1.4);
        // Grain: single bright and dark specks.
        const double g = fine.at(x * 0.7, y * 0.7);
        // The strength starts from zero at the threshold, so specks fade in without a hard edge: g
        // = 0.92 lightens by 0.14. The values between 0.14 and 0.82 leave the sand alone.
        if (g > 0.82) col = col.lighter((g - 0.82) * 1.4);
        if (g < 0.14) col = col.darker((0.14 - g) * 1.2);
        return col;
    });
}

// Driftwood branch lying on the sand.
void driftwood(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // Picked once, outside the lambda, so that each pass below traces the same branch.
    const double a = rng.uniform(0, kPi);
    const Point e0{p.x - std::cos(a) * r, p.y - std::sin(a) * r}, e1{p.x + std::cos(a) * r, p.y + std::sin(a) * r};
    auto wood = [&](cairo_t* k, double w) {
        cairo_new_path(k);
        cairo_move_to(k, e0.x, e0.y);
        // The two control points lie on opposite sides of the straight line, 6 and 4 pixels off,
        // which gives the branch a slight S bend.
        cairo_curve_to(k, p.x - std::sin(a) * 6, p.y + std::cos(a) * 6, p.x + std::sin(a) * 4, p.y - std::cos(a) * 4, e1.x,
                       e1.y);
        // Starts a second subpath, a twig leaving the middle at 0.7 radians, so one stroke draws
        // branch and twig in the same width.
        cairo_move_to(k, p.x, p.y);
        cairo_line_to(k, p.x + std::cos(a + 0.7) * r * 0.5, p.y + std::sin(a + 0.7) * r * 0.5);
        cairo_set_line_width(k, w);
        cairo_stroke(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { wood(k, 7); }, 3, 0.35);
    set_color(cr, hex(0x6a5238));
    // Widths go from 7.5 to 5 to 1.5, so each pass leaves the edge of the previous one showing.
    wood(cr, 7.5);
    set_color(cr, hex(0xb89a78));
    wood(cr, 5);
    set_color(cr, hex(0xe0ccb0, 0.7));
    cairo_save(cr);
    // The path is built after this shift, so the highlight moves up and left. The restore then
    // undoes it for whatever is painted next.
    cairo_translate(cr, -0.8, -1);
    wood(cr, 1.5);
    cairo_restore(cr);
}

// Treasure chest seen from the front and above.
void chest(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // With these sides the corners lie about 0.92 r from p, so the chest fits in its circle.
    const double w = r * 1.5, h = r * 1.05;
    cast_shadow(canvas, [&](cairo_t* k) {
        rounded_rect(k, p.x - w / 2, p.y - h / 2, w, h, 4);
        cairo_fill(k);
    }, 4, 0.45);
    // Lid, then body, then the iron bands and the lock.
    rounded_rect(cr, p.x - w / 2, p.y - h / 2, w, h * 0.45, 5);
    Pattern lid = linear(0, p.y - h / 2, 0, p.y);
    lid.stop(0, hex(0xb07438)).stop(1, hex(0x7a4a20));
    cairo_set_source(cr, lid);
    cairo_fill(cr);
    // The body starts at 0.42 h while the lid ends at 0.45 h; the overlap leaves no gap between
    // their rounded corners. For h = 28 the lid covers 0 to 12.6 and the body 11.8 to 28.
    rounded_rect(cr, p.x - w / 2, p.y - h / 2 + h * 0.42, w, h * 0.58, 3);
    Pattern body = linear(0, p.y, 0, p.y + h / 2);
    body.stop(0, hex(0x9a5e2c)).stop(1, hex(0x643a18));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    for (const double fx : {-0.36, 0.36}) {
        cairo_rectangle(cr, p.x + fx * w - 2.5, p.y - h / 2, 5, h);
        set_color(cr, hex(0x4a4a52));
        cairo_fill(cr);
    }
    // The strip hides the seam between lid and body: for h = 28 it covers 11.2 to 14.2. It also
    // crosses the iron bands, so it has to follow them.
    cairo_rectangle(cr, p.x - w / 2, p.y - h / 2 + h * 0.4, w, 3);
    set_color(cr, hex(0xd4a020));
    cairo_fill(cr);
    rounded_rect(cr, p.x - 4, p.y - 2, 8, 9, 2);
    fill_and_outline(cr, hex(0xf0c030), hex(0x6a4404), 1);
    // The outline comes after the bands because they run the full height and would cover it at top
    // and bottom.
    rounded_rect(cr, p.x - w / 2, p.y - h / 2, w, h, 4);
    set_color(cr, hex(0x3a200a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    glow(cr, {p.x, p.y - h / 2}, r * 0.8, {1, 0.9, 0.4, 0.35});
}

// A red "X" painted on the sand.
void x_mark(cairo_t* cr, Point p, double r) {
    // The first pass is 3 pixels wider and leaves a faint 1.5 pixel rim. Both arms belong to one
    // path and one stroke, so the translucent paint is not doubled where they cross.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, p.x - r * 0.7, p.y - r * 0.6);
        cairo_line_to(cr, p.x + r * 0.7, p.y + r * 0.6);
        cairo_move_to(cr, p.x + r * 0.7, p.y - r * 0.6);
        cairo_line_to(cr, p.x - r * 0.7, p.y + r * 0.6);
        cairo_set_line_width(cr, pass == 0 ? 8 : 5);
        set_color(cr, pass == 0 ? hex(0x7a2a10, 0.35) : hex(0xc8372d, 0.85));
        cairo_stroke(cr);
    }
}

// A small desert cactus from above: a round, ribbed crown with spines.
void cactus(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r, 0, 2 * kPi); cairo_fill(k); }, 6, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    Pattern g = radial(p.x - r * 0.3, p.y - r * 0.3, 1, p.x, p.y, r);
    g.stop(0, hex(0xa8b878)).stop(1, hex(0x4a6a38));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // Eight ribs, 45 degrees apart. The spine dot is turned a further 0.3 radians, about 17
        // degrees, which puts it between two ribs.
        const double a = i * kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + std::cos(a) * r, p.y + std::sin(a) * r);
        set_color(cr, hex(0x1b4010, 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, p.x + std::cos(a + 0.3) * r * 0.7, p.y + std::sin(a + 0.3) * r * 0.7, 0.9, 0, 2 * kPi);
        set_color(cr, hex(0xfff8d0));
        cairo_fill(cr);
    }
    // Drawn last, so the flower covers the point where the ribs meet.
    flower(cr, p, r * 0.35, hex(0xff80ab), 0.3);
}

// Variants 0 and 1 are coasts with palms and pools, 2 and 3 deserts with cacti and dry bushes;
// variant 1 also gets the treasure pieces. The stones, driftwood, starfish and shells below are
// common to all four. The painters share one Rng with the placement, so changing one call can
// alter those after it.
void sand_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 13);
    const bool desert = look.variant >= 2;
    if (look.variant == 1) {
        scatter(room, rng, 1, 26, 28, [&](Point p, double r) { chest(canvas, p, r); });
        scatter(room, rng, 1, 18, 20, [&](Point p, double r) { x_mark(cr, p, r); });
        scatter(room, rng, 2, 12, 16, [&](Point p, double r) { gold_pile(canvas, rng, p, r); });
    }
    if (!desert) {
        scatter(room, rng, 4, 40, 54, [&](Point p, double r) { palm_top(canvas, rng, p, r, hex(0x4caf50)); }, 0);
        scatter(room, rng, 3, 18, 26, [&](Point p, double r) {
            pool(canvas, rng, p, r, hex(0x7fd6d0), hex(0x3aa0b8), true);
        });
    } else {
        scatter(room, rng, 6, 12, 18, [&](Point p, double r) { cactus(canvas, p, r); });
        // The bush is drawn at 0.6 of the radius it was given, 16.8 to 24 pixels for 28 to 40,
        // which leaves open sand around it.
        scatter(room, rng, 3, 28, 40, [&](Point p, double r) { bush(canvas, rng, p, r * 0.6, hex(0x9a9a50)); });
    }
    const RockColors sandstone = {hex(0xd8b080), hex(0xa87c50), hex(0x6e4c2c), hex(0x4a321c), hex(0xfff0d0, 0.4)};
    scatter(room, rng, 6, 10, 20, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.7, sandstone); }, 6);
    scatter(room, rng, 4, 20, 26, [&](Point p, double r) { driftwood(canvas, rng, p, r); });
    scatter(room, rng, 7, 6, 10, [&](Point p, double r) {
        starfish(cr, p.x, p.y, r, rng.uniform(0, kPi), rng.uniform() < 0.5 ? hex(0xff7043) : hex(0xffa726));
    });
    scatter(room, rng, 9, 5, 8, [&](Point p, double r) { clam(cr, p.x, p.y, r, rng.uniform(-0.8, 0.8)); });
}

// Most colours are derived from the ground's own palette entry, so a change in kSand carries over
// to the groove. The floor darkens by 0.1 at the start and 0.5 at the far end.
TrackColors sand_track(const Look& look) {
    const SandColors& c = kSand[static_cast<std::size_t>(look.variant) % kSand.size()];
    return {
        .shadow = c.dark.darker(0.6).with_alpha(0.45),
        .lip = c.light.lighter(0.2),
        .wall = c.dark.darker(0.45),
        .floor_near = c.dark.darker(0.1),
        .floor_far = c.dark.darker(0.5),
        .gate = hex(0xb0a08a),
    };
}

// ---------------------------------------------------------------- jungle

struct JungleColors {
    Color light, dark, water;
    double wet;  // share of the ground under swamp water
};
const std::array<JungleColors, 4> kJungle = {{
    {hex(0x8cc65a), hex(0x3f7d2e), hex(0x4a7a5a), 0},      // jungle floor
    {hex(0x9ccc5c), hex(0x4c8a34), hex(0x3f8a8a), 0},      // isthmus
    {hex(0x7a9a48), hex(0x3e5a28), hex(0x4a6a3a), 0.38},   // swamp
    {hex(0xa8d070), hex(0x5a9a3c), hex(0x3aa0b0), 0},      // landfall
}};

// Grass is always computed; swamp water is blended over it only where the palette's wet share is
// above zero, so the dry variants skip that noise altogether.
void jungle_ground(Canvas& canvas, const MapScene&, const Look& look) {
    const JungleColors& c = kJungle[static_cast<std::size_t>(look.variant) % kJungle.size()];
    const Noise patch(look.seed), blades(look.seed + 1), water(look.seed + 2);
    paint_pixels(canvas, [&](double x, double y) {
        const double n = patch.fbm(x / 110, y / 110, 4);
        Color col = mix(c.light, c.dark, smoothstep(0.25, 0.8, n));
        // Blades of grass: short streaks, brighter tips.
        const double b = blades.at(x * 0.45, y * 0.12);
        // The noise is sampled 3.75 times more densely across than down, which makes the streaks
        // upright. Samples above 0.6 become bright tips, the rest are shaded.
        col = b > 0.6 ? col.lighter((b - 0.6) * 0.35) : col.darker((0.6 - b) * 0.18);
        if (c.wet > 0) {
            const double w = water.fbm(x / 90, y / 90, 4);
            // For the swamp's 0.38 the water fades in while w goes from 0.59 to 0.65. A larger
            // share lowers these limits and floods more ground.
            const double t = smoothstep(1 - c.wet - 0.03, 1 - c.wet + 0.03, w);
            const Color murk = mix(c.water, c.water.darker(0.35), patch.at(x / 25, y / 25));
            col = mix(col, murk, t);
            // Darkens a wet shore just before the water, between 0.55 and 0.61 for the swamp. The
            // factor 1 - t takes it away again under the water. At w = 0.60 about 86% of the
            // shading applies.
            col = mix(col, col.darker(0.35), smoothstep(1 - c.wet - 0.07, 1 - c.wet - 0.01, w) * (1 - t));
        }
        return col;
    });
}

// Fern seen from above: leaflets along curved fronds.
void fern(Canvas& canvas, Rng& rng, Point p, double r, const Color& leaf) {
    cairo_t* cr = canvas.cr();
    // Count and turn are fixed before the lambda, so its two calls, for the shadow and for the
    // fern, trace the same fronds.
    const int n = rng.range(5, 7);
    const double turn = rng.uniform(0, 2 * kPi);
    auto draw = [&](cairo_t* k, bool shadow) {
        for (int i = 0; i < n; ++i) {
            const double a0 = turn + 2 * kPi * i / n;
            for (int j = 1; j <= 7; ++j) {
                const double t = j / 7.0;
                // The angle grows by up to 0.5 radians towards the tip, which curves the frond.
                const double a = a0 + t * 0.5;
                const Point q{p.x + std::cos(a) * r * t, p.y + std::sin(a) * r * t};
                // Leaflets shrink outwards from about 0.15 r to 0.016 r. Using 1.1 rather than 1
                // keeps the last pair, at t = 1, from having no size.
                const double s = r * 0.16 * (1.1 - t);
                for (const double side : {-1.0, 1.0}) {
                    const double la = a + side * 1.1;
                    ellipse(k, q.x + std::cos(la) * s, q.y + std::sin(la) * s, s * 1.1, s * 0.45);
                    if (!shadow) {
                        fill_and_outline(k, j % 2 == 0 ? leaf : leaf.lighter(0.15), leaf.darker(0.5), 0.7);
                    }
                }
            }
        }
        // In shadow mode the leaflets are not filled one by one; the single fill comes here, after
        // the loops.
        if (shadow) cairo_fill(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { draw(k, true); }, 5, 0.35);
    draw(cr, false);
}

// Lily pad with a notch, and sometimes a flower.
void lily(cairo_t* cr, Rng& rng, Point p, double r) {
    const double a = rng.uniform(0, 2 * kPi);
    cairo_new_path(cr);
    cairo_move_to(cr, p.x, p.y);
    // The arc leaves out 0.4 radians, about 23 degrees. As the path starts at the centre, cairo
    // joins it to the start of the arc, and closing it cuts the wedge that forms the notch.
    cairo_arc(cr, p.x, p.y, r, a + 0.35, a + 2 * kPi - 0.05);
    cairo_close_path(cr);
    Pattern g = radial(p.x - r * 0.3, p.y - r * 0.3, 0, p.x, p.y, r);
    g.stop(0, hex(0x9ccc65)).stop(1, hex(0x4f8a2a));
    fill_and_outline(cr, g, hex(0x2a4a18), 1.2);
    if (rng.uniform() < 0.35) flower(cr, {p.x + r * 0.2, p.y - r * 0.1}, r * 0.45, hex(0xf8bbd0), a);
}

// Draws a fallen trunk at a random angle: shadow and bark share the outline from body, then the
// grain, the cut end and the moss are laid out in the trunk's own coordinates, with x along its
// length.
void log(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    const double a = rng.uniform(0, kPi);
    auto body = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, p.x, p.y);
        cairo_rotate(k, a);
        rounded_rect(k, -r, -r * 0.28, 2 * r, r * 0.56, r * 0.2);
        cairo_restore(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { body(k); cairo_fill(k); }, 4, 0.4);
    body(cr);
    // The bark path is already in place and is not affected by this change of matrix. The gradient
    // is set under it, so its light and dark sides turn with the trunk instead of staying fixed to
    // the canvas.
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, a);
    Pattern g = linear(0, -r * 0.28, 0, r * 0.28);
    g.stop(0, hex(0xa87a50)).stop(0.5, hex(0x7a5232)).stop(1, hex(0x4a301c));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // The four lines lie at -0.2, -0.07, 0.06 and 0.19 of r, all within the trunk's half
        // height of 0.28 r.
        const double y = -r * 0.2 + i * r * 0.13;
        cairo_move_to(cr, -r * 0.85, y);
        cairo_line_to(cr, r * 0.6, y + 0.5);
        set_color(cr, hex(0x3a2414, 0.5));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // The cut end is centred at 0.96 r and reaches 1.06 r, so it covers the rounded right end of
    // the bark.
    ellipse(cr, r - r * 0.04, 0, r * 0.1, r * 0.27);
    fill_and_outline(cr, hex(0xd8b084), hex(0x4a301c), 1);
    // Moss on top.
    ellipse(cr, -r * 0.3, -r * 0.12, r * 0.35, r * 0.12);
    set_color(cr, hex(0x6a9a3a, 0.8));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Variant 2 is the swamp, with duller leaves, fewer bushes, more pools and water lilies; variant 3
// adds palms. Each scatter call finishes before the next, so small flowers come last and can lie
// over larger plants.
void jungle_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 17);
    const bool swamp = look.variant == 2;
    const Color leaf = swamp ? hex(0x6a8a3a) : hex(0x43a047);
    if (look.variant == 3) {
        scatter(room, rng, 3, 40, 50, [&](Point p, double r) { palm_top(canvas, rng, p, r, hex(0x4caf50)); }, 0);
    }
    scatter(room, rng, swamp ? 3 : 5, 28, 42, [&](Point p, double r) { bush(canvas, rng, p, r, leaf); }, 2);
    scatter(room, rng, 7, 20, 30, [&](Point p, double r) { fern(canvas, rng, p, r, leaf.lighter(0.1)); }, 0);
    scatter(room, rng, swamp ? 5 : 2, 16, 28, [&](Point p, double r) {
        pool(canvas, rng, p, r, swamp ? hex(0x5a7a48) : hex(0x5aa0a0), swamp ? hex(0x2a4028) : hex(0x2a6a80), true);
        // The pad is painted inside the pool's own callback, right after the water, so it lies on
        // top. It reaches at most 0.55 r from the pool's centre.
        if (swamp) lily(cr, rng, {p.x + r * 0.2, p.y}, r * 0.35);
    });
    if (swamp) {
        scatter(room, rng, 8, 8, 13, [&](Point p, double r) { lily(cr, rng, p, r); });
    }
    const RockColors mossy = {hex(0xa8a898), hex(0x7a7a6a), hex(0x4a4a3e), hex(0x2a2a22), hex(0x8ac050, 0.55)};
    scatter(room, rng, 5, 10, 18, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.7, mossy); }, 6);
    scatter(room, rng, 3, 24, 32, [&](Point p, double r) { log(canvas, rng, p, r); });
    const std::array<Color, 4> petals = {hex(0xff5252), hex(0xffeb3b), hex(0xff80ab), hex(0xffffff)};
    scatter(room, rng, 16, 4, 7, [&](Point p, double r) {
        flower(cr, p, r, petals[static_cast<std::size_t>(rng.range(0, 3))], rng.uniform(0, kPi));
    }, 1);
}

TrackColors jungle_track(const Look& look) {
    const bool swamp = look.variant == 2;
    return {
        .shadow = {0.05, 0.1, 0, 0.5},
        .lip = swamp ? hex(0x9a8a60) : hex(0xc8a878),
        .wall = hex(0x4a3420),
        .floor_near = swamp ? hex(0x7a6040) : hex(0x9a7048),
        .floor_far = hex(0x4a3018),
        .gate = hex(0x9a9888),
    };
}

// ---------------------------------------------------------------- stone

// Flagstone floor (variant 0) or cobbles with grass in the joints (variant 1).
void stone_ground(Canvas& canvas, const MapScene&, const Look& look) {
    const bool ruins = look.variant == 1;
    const Noise tone(look.seed), wear(look.seed + 1), fine(look.seed + 2);
    const Color base = ruins ? hex(0xb8b0a0) : hex(0xd2c4a4);
    const Color joint = ruins ? hex(0x5a7a3a) : hex(0x6e6048);
    const double tile = ruins ? 44 : 78;
    paint_pixels(canvas, [&](double x, double y) {
        const double row = std::floor(y / tile);
        // Odd rows move by half a tile, as in brickwork. With 78 pixel tiles the point (100, 100)
        // is in row 1, shifted by 39, in column 1, at lx 61 and ly 22.
        const double shift = std::fmod(row, 2) * tile * 0.5;
        const double col = std::floor((x + shift) / tile);
        const double lx = x + shift - col * tile, ly = y - row * tile;
        // Distance to the nearest side of the tile; in the example above it is 17, to the right
        // side.
        const double edge = std::min({lx, ly, tile - lx, tile - ly});
        // Each stone its own tone; wear and fine grit over all.
        const double t = tone.at(col * 3.7 + 0.5, row * 3.7 + 0.5);
        Color c = base.darker(0.05 + 0.22 * t);
        const double w = wear.fbm(x / 60, y / 60, 4);
        c = c.darker(0.12 * smoothstep(0.5, 0.9, w));
        const double g = fine.at(x * 0.8, y * 0.8);
        c = g > 0.5 ? c.lighter((g - 0.5) * 0.1) : c.darker((0.5 - g) * 0.12);
        // Bevel: lit upper left edges, shaded lower right ones, then the joint.
        const double bevel = 4;
        // The light fades from 0.12 at the very edge to nothing 4 pixels in; one pixel from the
        // left side it is 0.09. The lower right shading works the same way.
        if (lx < bevel || ly < bevel) c = c.lighter(0.12 * (1 - std::min(lx, ly) / bevel));
        if (tile - lx < bevel || tile - ly < bevel) c = c.darker(0.16 * (1 - std::min(tile - lx, tile - ly) / bevel));
        // Comes after the bevel so the joint covers it. Each neighbour gives 1.6 pixels, making a
        // joint about 3.2 wide.
        if (edge < 1.6) c = mix(c, joint, ruins ? 0.9 : 0.75);
        return c;
    });
}

// Stump of a fluted pillar.
void pillar(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r, 0, 2 * kPi); cairo_fill(k); }, 8, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    Pattern g = linear(p.x - r, p.y - r, p.x + r, p.y + r);
    g.stop(0, hex(0xf0e8d4)).stop(1, hex(0xa09680));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen flutes, 22.5 degrees apart. They stick out to 1.02 r, which the outline drawn at
        // the end covers at the sizes used here.
        const double a = i * kPi / 8;
        cairo_new_path(cr);
        cairo_arc(cr, p.x + std::cos(a) * r * 0.92, p.y + std::sin(a) * r * 0.92, r * 0.1, 0, 2 * kPi);
        set_color(cr, hex(0x8a806c, 0.6));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.72, 0, 2 * kPi);
    fill_and_outline(cr, hex(0xd8cfb8), hex(0x8a806c), 1.2);
    // A crack across the top.
    cairo_new_path(cr);
    cairo_move_to(cr, p.x - r * 0.6, p.y - r * 0.2);
    cairo_line_to(cr, p.x - r * 0.1, p.y + r * 0.05);
    cairo_line_to(cr, p.x + r * 0.2, p.y - r * 0.1);
    cairo_line_to(cr, p.x + r * 0.55, p.y + r * 0.25);
    set_color(cr, hex(0x6a604c, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    set_color(cr, hex(0x5a5240));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Clay urn from above: a round shoulder and a dark mouth.
void urn(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r, 0, 2 * kPi); cairo_fill(k); }, 6, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    Pattern g = radial(p.x - r * 0.35, p.y - r * 0.35, 1, p.x, p.y, r);
    g.stop(0, hex(0xd8b090)).stop(0.7, hex(0xa07050)).stop(1, hex(0x5a3a24));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.72, 0, 2 * kPi);
    set_color(cr, hex(0x2a1408, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The pale collar is filled first and the smaller mouth over it, which leaves a ring 0.12 r
    // wide.
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.42, 0, 2 * kPi);
    set_color(cr, hex(0xc09878));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.3, 0, 2 * kPi);
    set_color(cr, hex(0x1a0a04));
    cairo_fill(cr);
}

// A patch of moss or grass spreading over the stones.
void moss(cairo_t* cr, Rng& rng, Point p, double r) {
    for (int i = 0; i < 18; ++i) {
        // The square root spreads the dots evenly over the disc; without it they would crowd at
        // the centre. A draw of 0.25 gives a distance of 0.5 r.
        const double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform()) * r;
        // Dots shrink outwards, from a factor of 1.2 at the centre to 0.2 at the rim, so the patch
        // thins out and no radius drops to zero.
        const double s = rng.uniform(2, 6) * (1.2 - d / r);
        cairo_new_path(cr);
        cairo_arc(cr, p.x + std::cos(a) * d, p.y + std::sin(a) * d * 0.8, s, 0, 2 * kPi);
        set_color(cr, mix(hex(0x6a9a3a), hex(0x9ac460), rng.uniform()).with_alpha(0.75));
        cairo_fill(cr);
    }
}

// Vine creeping along the ground with leaves.
void vine(cairo_t* cr, Rng& rng, Point p, double r) {
    double a = rng.uniform(0, 2 * kPi);
    // Starts a distance r behind p along the first heading. Eight steps of r / 4 add up to 2 r, so
    // a vine that did not bend would pass through p and end r beyond it.
    Point q{p.x - std::cos(a) * r, p.y - std::sin(a) * r};
    cairo_new_path(cr);
    cairo_move_to(cr, q.x, q.y);
    std::vector<Point> joints;
    for (int i = 0; i < 8; ++i) {
        a += rng.uniform(-0.5, 0.5);
        q = {q.x + std::cos(a) * r / 4, q.y + std::sin(a) * r / 4};
        cairo_line_to(cr, q.x, q.y);
        joints.push_back(q);
    }
    set_color(cr, hex(0x3a5a20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < joints.size(); ++i) {
        // Leaves alternate between the two sides of the vine, 1.2 radians either way, with a
        // little random spread.
        const double la = a + (i % 2 == 0 ? 1.2 : -1.2) + rng.uniform(-0.3, 0.3);
        const Point c{joints[i].x + std::cos(la) * 4, joints[i].y + std::sin(la) * 4};
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, la);
        ellipse(cr, 0, 0, 5, 2.6);
        cairo_restore(cr);
        fill_and_outline(cr, hex(0x5a9a34), hex(0x2a4a18), 0.7);
    }
}

// Large spiral carved into the floor.
void carved_spiral(cairo_t* cr, Point p, double r) {
    // The dark groove is followed by a pale copy shifted 1.2 pixels right and down, which reads as
    // the lit edge of a cut.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            const double a = t * 3 * 2 * kPi;
            // The radius starts at zero and grows by r / 3 per turn, 12 to 16 pixels for the radii
            // used below.
            const double rr = r * t;
            cairo_line_to(cr, p.x + rr * std::cos(a) + pass * 1.2, p.y + rr * std::sin(a) + pass * 1.2);
        }
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, pass == 0 ? 0.25 : 1, pass == 0 ? 0.18 : 0.97, pass == 0 ? 0.1 : 0.88, pass == 0 ? 0.45 : 0.3);
        cairo_stroke(cr);
    }
}

void stone_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 19);
    const bool ruins = look.variant == 1;
    // Placed first, so that moss, vines and rubble can be painted over the carving.
    if (!ruins) scatter(room, rng, 2, 36, 48, [&](Point p, double r) { carved_spiral(cr, p, r); }, 0);
    scatter(room, rng, ruins ? 5 : 3, 18, 26, [&](Point p, double r) { pillar(canvas, p, r); }, 6);
    scatter(room, rng, 4, 10, 14, [&](Point p, double r) { urn(canvas, p, r); });
    if (ruins) {
        scatter(room, rng, 3, 14, 18, [&](Point p, double r) { gold_pile(canvas, rng, p, r); });
        scatter(room, rng, 5, 26, 36, [&](Point p, double r) { bush(canvas, rng, p, r, hex(0x4c9a3a)); }, 2);
    }
    scatter(room, rng, 10, 14, 26, [&](Point p, double r) { moss(cr, rng, p, r); }, 0);
    scatter(room, rng, 6, 26, 36, [&](Point p, double r) { vine(cr, rng, p, r); }, 0);
    const RockColors rubble = {hex(0xd8ccb0), hex(0xa89c80), hex(0x6a604c), hex(0x443c2e), hex(0xffffff, 0.3)};
    scatter(room, rng, 8, 5, 10, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.75, rubble); }, 3);
}

TrackColors stone_track(const Look& look) {
    const bool ruins = look.variant == 1;
    return {
        .shadow = {0.1, 0.06, 0, 0.5},
        .lip = ruins ? hex(0xd0c8b8) : hex(0xe8dcc0),
        .wall = ruins ? hex(0x3a342a) : hex(0x4a3c26),
        .floor_near = ruins ? hex(0x5e5648) : hex(0x7a6448),
        .floor_far = ruins ? hex(0x2e2820) : hex(0x3e3020),
        .gate = hex(0xa09a8c),
    };
}

const ThemeArt kSandArt{sand_ground, sand_scenery, sand_track, hex(0xe8cf98)};
const ThemeArt kJungleArt{jungle_ground, jungle_scenery, jungle_track, hex(0xa89060)};
const ThemeArt kStoneArt{stone_ground, stone_scenery, stone_track, hex(0xcabc9c)};

}  // namespace

// Sand has no case of its own and is served by the default. A theme added to art() for this
// function needs a case here, or it is drawn as sand.
const ThemeArt& land_art(Theme theme) {
    switch (theme) {
        case Theme::Jungle: return kJungleArt;
        case Theme::Stone: return kStoneArt;
        default: return kSandArt;
    }
}

}  // namespace gen::maps
