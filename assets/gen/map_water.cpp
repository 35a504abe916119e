// Water scenes: open sea seen from above (the track runs on a sand bar) and reefs on the sea
// floor (the track is cut into the sand).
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

// ---------------------------------------------------------------- sea

struct SeaColors {
    Color shallow, deep;
    // Strength of the light net, weakened further where the water is deep.
    double caustics;
};
// Rows follow the variant number. sea_scenery and sea_track test for variants 2 and 3 themselves,
// so moving a row means changing those tests as well.
const std::array<SeaColors, 4> kSea = {{
    {hex(0x7be3d8), hex(0x1e9cc4), 0.22},  // lagoon
    {hex(0x3f9ad8), hex(0x0c3c84), 0.12},  // deep water
    {hex(0x4fb0cf), hex(0x0f5490), 0.14},  // whirlpools
    {hex(0x2a7088), hex(0x071f38), 0.08},  // dark deep
}};

void sea_ground(Canvas& canvas, const MapScene& scene, const Look& look) {
    const SeaColors& c = kSea[static_cast<std::size_t>(look.variant) % kSea.size()];
    // Neighbouring seeds give each effect its own noise field, so depth, bending and light don't
    // follow the same pattern.
    const Noise depth(look.seed), warp(look.seed + 1), light(look.seed + 2);
    (void)scene;
    paint_pixels(canvas, [&](double x, double y) {
        // The larger the divisor, the broader the patches. Noise up to 0.25 is fully shallow and
        // from 0.75 fully deep, with a smooth change between.
        const double n = depth.fbm(x / 150, y / 150, 4);
        Color col = mix(c.shallow, c.deep, smoothstep(0.25, 0.75, n));
        // Long swell: soft bands across the water, bent by the noise.
        const double swell = std::sin((x * 0.55 + y) * 0.045 + warp.fbm(x / 90, y / 90, 3) * 7);
        // The sign picks the call so that both get a positive amount, at most 0.05.
        col = swell > 0 ? col.lighter(swell * 0.05) : col.darker(-swell * 0.05);
        // Caustic net of light.
        const double wx = x + 18 * warp.at(x / 60, y / 60), wy = y + 18 * warp.at(y / 60 + 5, x / 60);
        // At n = 0.5 the last factor is 0.7, so the lagoon's 0.22 comes down to about 0.15.
        col = col.lighter(light.ridge(wx / 70, wy / 70, 2) * c.caustics * (1 - 0.6 * n));
        return col;
    });
}

// Foam crest: a short white arc with a darker trough under it.
void crest(cairo_t* cr, Point p, double r, double rot) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rot);
    // The second arc is 0.7 of the first one's radius and sits 0.9 r to the right, so the two
    // overlap into one broken wave.
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        // The squash applies only while the path is built. Restoring before the stroke keeps the
        // line equally thick all along, and dividing the offset by 0.45 makes it come out in true
        // pixels: 1.5 / 0.45 * 0.45 = 1.5.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, k * r * 0.9, (1.5 + k * 0.5) / 0.45, r * (1 - 0.3 * k), kPi * 1.15, kPi * 1.85);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0.1, 0.25, 0.18);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.45);
        // With y pointing down, angles from 1.15 to 1.85 pi are the upper part of the circle. This
        // arc lies above the dark one and is drawn later, so the foam stays on top of the trough.
        cairo_arc(cr, k * r * 0.9, k * 0.5 / 0.45, r * (1 - 0.3 * k), kPi * 1.15, kPi * 1.85);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A rock breaking the surface with foam around its foot.
void islet(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // A white shadow without offset serves as the foam. It has to come before the rock, which
    // covers its middle and leaves only the fringe.
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* k) {
        ellipse(k, p.x, p.y + r * 0.2, r * 1.15, r * 0.85);
        cairo_fill(k);
    }, 0, 0, 6, {1, 1, 1, 0.75});
    const RockColors brown = {hex(0xa69680), hex(0x7a6a58), hex(0x4a3e33), hex(0x2e2620), hex(0xe8dcc8, 0.4)};
    rock(cr, rng, p.x, p.y, r, r * 0.75, brown);
    // Only larger rocks get a companion; at r = 16 it would be just 7 wide.
    if (r > 16) rock(cr, rng, p.x + r * 0.7, p.y + r * 0.35, r * 0.45, r * 0.35, brown);
}

// Dark fish shape under the surface.
void fish_shadow(cairo_t* cr, Point p, double r, double rot) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rot);
    // The fish faces along +x before the turn. Body and tail share one translucent fill, so no
    // part takes the tint twice.
    ellipse(cr, 0, 0, r, r * 0.38);
    cairo_move_to(cr, -r * 0.85, 0);
    cairo_line_to(cr, -r * 1.4, -r * 0.4);
    cairo_line_to(cr, -r * 1.3, 0);
    cairo_line_to(cr, -r * 1.4, r * 0.4);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0.08, 0.2, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A whirlpool: arms of foam winding into a dark eye.
void whirlpool(cairo_t* cr, Point p, double r, double phase) {
    // The outermost stop has no alpha, so the disc melts into the water without a visible edge.
    Pattern eye = radial(p.x, p.y, 0, p.x, p.y, r);
    eye.stop(0, {0, 0.05, 0.15, 0.75}).stop(0.35, {0, 0.1, 0.25, 0.35}).stop(1, {0, 0.1, 0.3, 0});
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    cairo_set_source(cr, eye);
    cairo_fill(cr);
    for (int arm = 0; arm < 4; ++arm) {
        // The first pass is the white foam, the second a thinner dark line moved 1 right and 1.5
        // down, which shades the arm's lower side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0;
                // Each arm makes 1.3 turns while its radius shrinks: for r = 50 it runs from 50.5
                // at t = 0 to 3 at t = 1. The four arms start a quarter turn apart.
                const double a = phase + arm * kPi / 2 + t * 2.6 * kPi;
                const double rr = r * (1 - t) * 0.95 + 3;
                // On an empty path cairo_line_to acts as a move, so the first point needs no case
                // of its own.
                cairo_line_to(cr, p.x + rr * std::cos(a) + pass, p.y + rr * std::sin(a) * 0.9 + pass * 1.5);
            }
            if (pass == 0) {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            } else {
                cairo_set_source_rgba(cr, 0, 0.1, 0.25, 0.3);
            }
            cairo_set_line_width(cr, pass == 0 ? 2.4 : 1.6);
            cairo_stroke(cr);
        }
    }
}

// A tentacle rising from the water, curling at the tip.
void tentacle(Canvas& canvas, Point p, double r, double lean) {
    cairo_t* cr = canvas.cr();
    const Color skin = hex(0x8a4fb0);
    const int n = 30;
    std::vector<Point> spine;
    for (int i = 0; i <= n; ++i) {
        // The spine runs from the foot at index 0 to the tip at n. The curl terms are multiplied
        // by t, so `lean` never moves the foot: for r = 40 it stands 6 left of p and 32 below it.
        const double t = static_cast<double>(i) / n;
        const double a = lean + t * 2.8;
        spine.push_back({p.x + std::sin(a) * r * 0.6 * t + (t - 0.5) * r * 0.3, p.y + r * 0.8 - t * r * 1.4 + std::cos(a) * r * 0.25 * t});
    }
    // The arm is a chain of overlapping discs filled as one shape, for r = 40 from 12.7 wide in
    // radius at the foot to 1.5 at the tip. It fills with whatever source is current, so callers
    // set the colour first.
    auto body = [&](cairo_t* k, double grow) {
        cairo_new_path(k);
        for (int i = 0; i <= n; ++i) {
            const double w = (1 - static_cast<double>(i) / n) * r * 0.28 + 1.5 + grow;
            // Without a new sub-path cairo would join each disc to the one before with a straight
            // line.
            cairo_new_sub_path(k);
            cairo_arc(k, spine[i].x, spine[i].y, w, 0, 2 * kPi);
        }
        cairo_fill(k);
    };
    // Ripple ring where it leaves the water.
    ellipse(cr, spine[0].x, spine[0].y + 2, r * 0.45, r * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* k) { body(k, 0); }, 4, 6, 6, {0, 0.02, 0.1, 0.45});
    // The outline is the same body grown by 1.5 and painted underneath. Stroking the path instead
    // would draw the edge of every disc across the arm.
    set_color(cr, skin.darker(0.5));
    body(cr, 1.5);
    Pattern g = linear(p.x - r, p.y - r, p.x + r, p.y + r);
    g.stop(0, skin.lighter(0.35)).stop(1, skin.darker(0.15));
    cairo_set_source(cr, g);
    body(cr, 0);
    // Suckers along the inner side.
    for (int i = 3; i < n - 2; i += 3) {
        // Suckers shrink with the arm: for r = 40 the first, at i = 3, has radius 5.3. The loop
        // stops short of the tip, where the arm is too thin to carry them.
        const double w = (1 - static_cast<double>(i) / n) * r * 0.12 + 1;
        cairo_new_path(cr);
        cairo_arc(cr, spine[i].x + w, spine[i].y + w * 0.5, w, 0, 2 * kPi);
        fill_and_outline(cr, hex(0xf0c8e8), skin.darker(0.4), 0.8);
    }
}

// The sea monster's head breaking the surface: a dark hump with two big eyes.
void monster_eyes(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    const Color skin = hex(0x5a3a7a);
    // Only builds the path. Filling uses a path up, so the shadow and the visible hump each call
    // it again.
    auto hump = [&](cairo_t* k) { ellipse(k, p.x, p.y, r, r * 0.55); };
    // The foam ring reaches 0.55 r above p, just like the hump, but further out at the sides and
    // below. Drawn first, it shows only around the waterline.
    ellipse(cr, p.x, p.y + r * 0.15, r * 1.25, r * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cast_shadow(canvas, [&](cairo_t* k) { hump(k); cairo_fill(k); }, 4, 0.4);
    hump(cr);
    Pattern g = linear(p.x, p.y - r * 0.55, p.x, p.y + r * 0.55);
    g.stop(0, skin.lighter(0.3)).stop(1, skin.darker(0.35));
    fill_and_outline(cr, g, skin.darker(0.6), 1.5);
    // The pupil's shift is multiplied by `side`, so the eyes look outwards, while the glint below
    // isn't mirrored because both eyes are lit from the upper left.
    for (const double side : {-1.0, 1.0}) {
        const Point e{p.x + side * r * 0.42, p.y - r * 0.12};
        const double er = r * 0.26;
        cairo_new_path(cr);
        cairo_arc(cr, e.x, e.y, er, 0, 2 * kPi);
        fill_and_outline(cr, hex(0xfff6c0), skin.darker(0.6), 1.2);
        cairo_new_path(cr);
        cairo_arc(cr, e.x + side * er * 0.15, e.y + er * 0.1, er * 0.55, 0, 2 * kPi);
        set_color(cr, hex(0x1a0a20));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, e.x - er * 0.2, e.y - er * 0.25, er * 0.18, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
        // Heavy lid over the top of each eye.
        cairo_new_path(cr);
        // The lid is a thick stroke along the upper edge of the eye, and must come after the pupil
        // and glint to lie over them.
        cairo_arc(cr, e.x, e.y, er * 1.05, kPi * 1.05, kPi * 1.95);
        set_color(cr, skin.darker(0.2));
        cairo_set_line_width(cr, er * 0.35);
        cairo_stroke(cr);
    }
}

// Places the rare, large pieces before the many small ones, since each takes its room and the
// small ones still fit into the gaps. One rng supplies radii, spots and the painters' own draws,
// so adding or removing a draw changes everything placed after it.
void sea_scenery(Canvas& canvas, const MapScene& scene, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 7);
    (void)scene;
    if (look.variant == 2) {
        // Not being `whole`, a whirlpool may stand partly outside the picture: at r = 70 its
        // centre can lie up to 28 past an edge.
        scatter(room, rng, 3, 46, 70, [&](Point p, double r) { whirlpool(cr, p, r, rng.uniform(0, 2 * kPi)); }, 2);
    }
    if (look.variant == 3) {
        // The foam ring is 1.25 times the head's radius, so painting at 0.8 r makes it fill the
        // disc exactly: r = 40 gives a head of 32 and a ring of 40. `whole` keeps this single
        // piece fully in view.
        scatter(room, rng, 1, 38, 42, [&](Point p, double r) { monster_eyes(canvas, p, r * 0.8); }, 6, true);
        scatter(room, rng, 4, 34, 46, [&](Point p, double r) { tentacle(canvas, p, r, rng.uniform(-0.8, 0.8)); });
    }
    // The foam ellipse reaches 1.15 r, nearly 4 beyond the largest radius of 26, so islets ask for
    // a wider margin than the default.
    scatter(room, rng, look.variant == 3 ? 3 : 5, 12, 26, [&](Point p, double r) { islet(canvas, rng, p, r); }, 8);
    if (look.variant != 3) {
        scatter(room, rng, 3, 9, 12, [&](Point p, double r) { barrel_top(canvas, p, r, true); });
        scatter(room, rng, 6, 8, 14, [&](Point p, double r) { fish_shadow(cr, p, r, rng.uniform(0, 2 * kPi)); });
    }
    // Crests come last and with a small margin, filling water that the other pieces left free.
    scatter(room, rng, 22, 9, 16, [&](Point p, double r) { crest(cr, p, r, rng.uniform(-0.2, 0.2)); }, 2);
}

// The sand bar is the 76 wide bank, which paint_track strokes beneath the 58 wide rim, so 9 of
// sand show on each side. The white halo around it reads as surf. Designators must keep the order
// in which TrackColors declares its fields.
TrackColors sea_track(const Look& look) {
    const bool dark = look.variant == 3;
    return {
        .shadow = {0, 0.06, 0.18, 0.5},
        .lip = dark ? hex(0xa8956c) : hex(0xdcc48e),
        .wall = dark ? hex(0x5a4a32) : hex(0x8f7246),
        .floor_near = dark ? hex(0x9a8460) : hex(0xc9a86e),
        .floor_far = dark ? hex(0x4a3a24) : hex(0x7a5a32),
        .gate = hex(0x8e8a80),
        .bank = dark ? hex(0xb5a27a) : hex(0xeedaa2),
        .bank_width = 76,
        .halo = {1, 1, 1, dark ? 0.45 : 0.8},
    };
}

// ---------------------------------------------------------------- reef

struct ReefColors {
    Color sand, water;
    // Base share of water colour laid over the sand; reef_ground adds up to more of it with the
    // noise.
    double tint;
};
const std::array<ReefColors, 3> kReef = {{
    {hex(0xe6d2a0), hex(0x1f5fa8), 0.42},  // deep blue
    {hex(0xecd8a8), hex(0x1a9aa8), 0.36},  // teal shallows
    {hex(0xd8c894), hex(0x2a7a78), 0.45},  // green cove
}};

void reef_ground(Canvas& canvas, const MapScene& scene, const Look& look) {
    const ReefColors& c = kReef[static_cast<std::size_t>(look.variant) % kReef.size()];
    const Noise patch(look.seed), warp(look.seed + 1), light(look.seed + 2);
    (void)scene;
    paint_pixels(canvas, [&](double x, double y) {
        const double n = patch.fbm(x / 120, y / 120, 4);
        // Sand ripples across the floor, bent by the current.
        const double ripple = std::sin((x * 0.35 + y * 0.94) / 6.5 + warp.fbm(x / 80, y / 80, 3) * 9);
        Color sand = c.sand.darker(0.12 * smoothstep(0.4, 0.8, n));
        // Only crests above 0.55 catch light, up to 0.135, which keeps the bright lines narrow.
        // Between 0 and 0.55 the max gives 0 and the sand stays as it is.
        sand = ripple > 0.55 ? sand.lighter((ripple - 0.55) * 0.3) : sand.darker(std::max(0.0, -ripple) * 0.06);
        // Tinting after the ripples mutes them like the sand, while the light net is added
        // afterwards and keeps its strength. With tint 0.42 and n = 0.5 the share of water is
        // 0.52.
        Color col = mix(sand, c.water, c.tint + 0.2 * n);
        const double wx = x + 20 * warp.at(x / 50, y / 50), wy = y + 20 * warp.at(y / 50 + 3, x / 50);
        col = col.lighter(light.ridge(wx / 60, wy / 60, 2) * 0.2);
        return col;
    });
}

// Rounded brain coral seen from above.
void brain_coral(cairo_t* cr, Rng& rng, Point p, double r, const Color& c) {
    blob(cr, rng, p.x, p.y, r, r * 0.85, 0.08);
    Pattern g = radial(p.x - r * 0.3, p.y - r * 0.35, 1, p.x, p.y, r * 1.05);
    g.stop(0, c.lighter(0.35)).stop(1, c.darker(0.25));
    fill_and_outline(cr, g, c.darker(0.5), 1.5);
    // The clip is smaller than the coral's outline, so the furrows end before the edge. Restoring
    // is what removes the clip again.
    cairo_save(cr);
    ellipse(cr, p.x, p.y, r * 0.9, r * 0.75);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        // Rows lie 0.4 r apart, from 0.8 r above the centre to 0.8 r below. The outer two are just
        // beyond the clip's 0.75 r, so at most their waves reach into it.
        const double y = p.y - r + (i + 0.5) * r * 0.4;
        // The row's own phase of 1.3 per step keeps neighbouring furrows from running parallel.
        for (double x = p.x - r; x <= p.x + r; x += 2) cairo_line_to(cr, x, y + std::sin(x * 0.5 + i * 1.3) * 2.2);
        set_color(cr, c.darker(0.35).with_alpha(0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A small bright reef fish.
void reef_fish(cairo_t* cr, Point p, double r, double rot, const Color& c) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rot);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.7, 0);
    cairo_line_to(cr, -r * 1.25, -r * 0.45);
    cairo_line_to(cr, -r * 1.15, 0);
    cairo_line_to(cr, -r * 1.25, r * 0.45);
    cairo_close_path(cr);
    ellipse(cr, 0, 0, r, r * 0.5);
    Pattern g = linear(0, -r * 0.5, 0, r * 0.5);
    g.stop(0, c.lighter(0.4)).stop(1, c.darker(0.2));
    fill_and_outline(cr, g, c.darker(0.55), 1);
    cairo_new_path(cr);
    // The band ends at 0.48 r, just inside the body's half height of 0.5 r.
    cairo_move_to(cr, -r * 0.1, -r * 0.48);
    cairo_line_to(cr, -r * 0.1, r * 0.48);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The eye marks +x as the front, so a turn of pi makes the fish swim left.
    cairo_arc(cr, r * 0.5, -r * 0.08, r * 0.13, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Broken hull planks of an old wreck lying on the sand.
void wreck(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    const double rot = rng.uniform(-0.6, 0.6);
    // Builds the turned outline only. Cairo stores path points already transformed, so the shape
    // stays turned after the restore while pen widths and later drawing use the canvas's own axes.
    auto hull = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, p.x, p.y);
        cairo_rotate(k, rot);
        cairo_new_path(k);
        cairo_move_to(k, -r, 0);
        cairo_curve_to(k, -r * 0.6, -r * 0.5, r * 0.5, -r * 0.5, r, -r * 0.1);
        // These three points cut the jagged break into the right end.
        cairo_line_to(k, r * 0.7, r * 0.15);
        cairo_line_to(k, r * 0.55, -r * 0.02);
        cairo_line_to(k, r * 0.35, r * 0.3);
        cairo_curve_to(k, 0, r * 0.42, -r * 0.6, r * 0.4, -r, 0);
        cairo_close_path(k);
        cairo_restore(k);
    };
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* k) { hull(k); cairo_fill(k); }, 3, 5, 6,
                {0, 0.05, 0.1, 0.45});
    hull(cr);
    set_color(cr, hex(0x6e4a2a));
    cairo_fill(cr);
    cairo_save(cr);
    // The clip must be set before the translate and rotate below, because hull applies both itself
    // and would otherwise be moved and turned twice.
    hull(cr);
    cairo_clip(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rot);
    // Plank seams every 6 pixels, ten of them for r = 60, run the full length and rely on the clip
    // to end at the hull.
    for (double y = -r * 0.5; y < r * 0.5; y += 6) {
        cairo_new_path(cr);
        cairo_move_to(cr, -r, y);
        cairo_line_to(cr, r, y + 1);
        set_color(cr, hex(0x3a2614, 0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The edge is stroked after the restore, since the clip would cut away the outer half of the
    // line, and after the seams so that it covers their ends.
    hull(cr);
    set_color(cr, hex(0x2e1c0e));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Weed has taken the wreck.
    seaweed(cr, p.x - r * 0.4, p.y + r * 0.1, r * 0.5, 4, 6, hex(0x3a9a5a));
    seaweed(cr, p.x + r * 0.2, p.y + r * 0.2, r * 0.4, 3, 5, hex(0x48b06a));
}

// Follows the same plan as the sea: large pieces first, bubbles last, one rng for everything, so
// the order of the calls decides what finds room.
void reef_scenery(Canvas& canvas, const MapScene& scene, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 11);
    (void)scene;
    const std::array<Color, 5> corals = {hex(0xff6f91), hex(0xffa24c), hex(0xb05ee0), hex(0xff8a65), hex(0xf06292)};
    // With a radius of at least 58 the wreck needs the most space, so it has to go before anything
    // else is taken.
    if (look.variant == 2) scatter(room, rng, 1, 58, 66, [&](Point p, double r) { wreck(canvas, rng, p, r); });
    scatter(room, rng, 5, 14, 24, [&](Point p, double r) {
        rock(cr, rng, p.x, p.y, r, r * 0.75, {hex(0xb8a888), hex(0x8a7a60), hex(0x54483a), hex(0x332a20), hex(0xf2e8d0, 0.35)});
    }, 6);
    scatter(room, rng, 7, 20, 30, [&](Point p, double r) {
        // The bounds belong to the five entries of `corals`; change both together.
        const Color c = corals[static_cast<std::size_t>(rng.range(0, 4))];
        // The foot stands at 0.8 r below the centre and the size follows the reserved disc: r = 26
        // passes 0.5.
        coral_tree(cr, rng.next(), p.x, p.y + r * 0.8, r / 52, rng.uniform(-0.3, 0.3), c);
    });
    scatter(room, rng, 5, 10, 18, [&](Point p, double r) {
        brain_coral(cr, rng, p, r, rng.uniform() < 0.5 ? hex(0xe0a070) : hex(0xc4d070));
    });
    scatter(room, rng, 8, 10, 16, [&](Point p, double r) {
        // Three tufts stand side by side at -0.45 r, 0 and 0.45 r, each a little lighter than the
        // one before.
        for (int k = 0; k < 3; ++k)
            seaweed(cr, p.x + (k - 1) * r * 0.45, p.y + r, r * rng.uniform(1.3, 2.0), 4, 6, hex(0x2e9e5b).lighter(0.1 * k));
    });
    scatter(room, rng, 5, 7, 10, [&](Point p, double r) {
        starfish(cr, p.x, p.y, r, rng.uniform(0, kPi), rng.uniform() < 0.5 ? hex(0xff7043) : hex(0xffca28));
    });
    scatter(room, rng, 4, 6, 8, [&](Point p, double r) { clam(cr, p.x, p.y, r, rng.uniform(-0.5, 0.5)); });
    scatter(room, rng, 6, 7, 11, [&](Point p, double r) {
        // Half of the fish get an extra pi and so face left, with a tilt of up to 0.4 either way.
        reef_fish(cr, p, r, rng.uniform(-0.4, 0.4) + (rng.uniform() < 0.5 ? kPi : 0),
                  rng.uniform() < 0.5 ? hex(0xffb300) : hex(0x29b6f6));
    });
    // Bubbles are small and ask for a margin of only 1, so they can slip between pieces already
    // placed.
    scatter(room, rng, 14, 2, 5, [&](Point p, double r) { bubble(cr, p.x, p.y, r); }, 1);
}

// Variant 0, the deep blue one, darkens the sand tones by 0.1. Bank, bank width and halo are left
// at their defaults, as the track here is cut into the floor.
TrackColors reef_track(const Look& look) {
    const double d = look.variant == 0 ? 0.1 : 0;
    return {
        .shadow = {0, 0.08, 0.2, 0.45},
        .lip = hex(0xe8d8b0).darker(d),
        .wall = hex(0x7a6544).darker(d),
        .floor_near = hex(0xc2a677).darker(d),
        .floor_far = hex(0x6e5434).darker(d),
        .gate = hex(0xb7a78a),
    };
}

// Both tables live as long as the program, so water_art can hand out references to them.
const ThemeArt kSeaArt{sea_ground, sea_scenery, sea_track, hex(0xd9c898)};
const ThemeArt kReefArt{reef_ground, reef_scenery, reef_track, hex(0xd8c8a0)};

}  // namespace

// Any theme other than Reef gets the sea, so a new water theme needs its own case here.
const ThemeArt& water_art(Theme theme) { return theme == Theme::Reef ? kReefArt : kSeaArt; }

}  // namespace gen::maps
