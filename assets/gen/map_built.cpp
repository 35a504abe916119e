// Scenes of ships and the underworld: wooden decks, caves, lava fields and ice.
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

// ---------------------------------------------------------------- deck

struct DeckColors {
    Color wood;
    double plank;  // plank width
};
const std::array<DeckColors, 3> kDeck = {{
    {hex(0xc08a52), 30},  // open deck
    {hex(0x8a5a34), 34},  // the hold below
    {hex(0xa8744a), 26},  // gun deck
}};

// Works out each pixel on its own: first which plank and board it lies on, then tone, grain and
// wear, and last the seams, joints and nails, which must overwrite the wood. No state passes
// between pixels, so the picture depends on the coordinates, the variant and the seed.
void deck_ground(Canvas& canvas, const MapScene&, const Look& look) {
    // The modulo keeps the index inside the table whatever the variant is; variant 3 would wrap
    // round to entry 0.
    const DeckColors& c = kDeck[static_cast<std::size_t>(look.variant) % kDeck.size()];
    const Noise grain(look.seed), tone(look.seed + 1), wear(look.seed + 2);
    const bool hold = look.variant == 1;
    paint_pixels(canvas, [&](double x, double y) {
        const double row = std::floor(y / c.plank);
        const double ly = y - row * c.plank;
        // Butt joints fall at a different place on every plank.
        const double len = 190 + 70 * tone.at(row * 5.1, 2.5);
        // Length and shift depend on the row alone, so the pixels of one plank agree on where its
        // joints are. With noise samples of 0.5 and 0.4 the length is 225 and the shift 90; x =
        // 200 then gives seg 1 and lx 65.
        const double shift = tone.at(row * 3.3, 7.5) * len;
        const double seg = std::floor((x + shift) / len);
        const double lx = x + shift - seg * len;
        // Sampled from row and seg only, so a board has one tone from end to end and differs from
        // its neighbours.
        const double t = tone.at(row * 2.7 + seg * 4.1, seg * 1.9 + 0.5);
        Color col = c.wood.darker(0.05 + 0.25 * t);
        // Grain runs along the plank.
        const double g = grain.fbm(x / 70 + seg * 13, y / 3.2, 3);
        col = g > 0.5 ? col.lighter((g - 0.5) * 0.22) : col.darker((0.5 - g) * 0.3);
        col = col.darker(0.15 * smoothstep(0.55, 0.9, wear.fbm(x / 80, y / 80, 3)));
        // Seams: dark gap, lit top edge of the plank below.
        if (ly < 1.6) col = hex(0x2a1608);
        else if (ly < 3) col = col.lighter(0.15);
        else if (ly > c.plank - 2.5) col = col.darker(0.25);
        // Comes after the seam shading so that the dark joint also cuts through the lit and shaded
        // plank edges.
        if (lx < 1.4) col = hex(0x2a1608);
        // Nail heads at both ends of each plank.
        for (const double nx : {6.0, len - 6.0}) {
            // Nails sit 6 pixels from each joint, at 30% and 70% of the plank's width. For the
            // open deck's 30 pixel planks that is ly 9 and 21, clear of the seam shading, which
            // ends at 3 and starts again at 27.5.
            for (const double ny : {c.plank * 0.3, c.plank * 0.7}) {
                const double d = std::hypot(lx - nx, ly - ny);
                if (d < 1.8) col = d < 1.0 ? hex(0x8a8a8a) : hex(0x3a3a3a);
            }
        }
        // Applied last, so seams and nail heads dim together with the wood.
        if (hold) col = col.darker(0.1);
        return col;
    });
}

// A coil of rope seen from above.
void rope_coil(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r, 0, 2 * kPi); cairo_fill(k); }, 3, 0.4);
    // The same spiral is stroked three times, each time narrower: outline, rope, highlight.
    // Neighbouring turns lie about 0.156 r apart, so the 0.19 r outline closes up while the 0.14 r
    // rope leaves a thin dark line between turns. For r = 20 the widths are 3.8, 2.8 and 1 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        // 300 steps over 4.5 turns make 5.4 degrees each, fine enough to look round. The radius
        // grows from 0.25 r to 0.95 r. The path was just cleared, so the first cairo_line_to has
        // no current point and acts as a move.
        for (int i = 0; i <= 300; ++i) {
            const double t = i / 300.0;
            const double a = t * 4.5 * 2 * kPi;
            const double rr = r * (0.25 + 0.7 * t);
            cairo_line_to(cr, p.x + rr * std::cos(a) - (pass == 2 ? 0.6 : 0), p.y + rr * std::sin(a) - (pass == 2 ? 0.8 : 0));
        }
        cairo_set_line_width(cr, pass == 0 ? r * 0.19 : pass == 1 ? r * 0.14 : r * 0.05);
        set_color(cr, pass == 0 ? hex(0x5a4020) : pass == 1 ? hex(0xd8b878) : hex(0xfff0c8, 0.6));
        cairo_stroke(cr);
    }
}

// A pyramid of cannon balls.
void cannonballs(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    const double b = r * 0.42;
    // Drawing order matters: the three lower balls come first and the one at the centre last, so
    // that it lies on top. The two front balls are 2 b apart and just touch. The farthest edge is
    // about 0.91 r from p, inside the 0.95 r shadow.
    const std::array<Point, 4> at = {{{-b, b * 0.6}, {b, b * 0.6}, {0, -b * 1.1}, {0, 0}}};
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r * 0.95, 0, 2 * kPi); cairo_fill(k); }, 4, 0.45);
    for (const Point& o : at) {
        const Point c{p.x + o.x, p.y + o.y};
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, b, 0, 2 * kPi);
        Pattern g = radial(c.x - b * 0.35, c.y - b * 0.4, 0.5, c.x, c.y, b);
        g.stop(0, hex(0x9a9aa4)).stop(0.4, hex(0x4a4a52)).stop(1, hex(0x18181c));
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
}

// A grated hatch let into the deck.
void hatch(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // A side of 1.4 r puts the corners of the opening at 0.99 r, just inside the radius; the frame
    // adds 3 pixels on each side.
    const double s = r * 1.4;
    rounded_rect(cr, p.x - s / 2 - 3, p.y - s / 2 - 3, s + 6, s + 6, 3);
    set_color(cr, hex(0x4a2c14));
    cairo_fill(cr);
    rounded_rect(cr, p.x - s / 2, p.y - s / 2, s, s, 2);
    set_color(cr, hex(0x120a04));
    cairo_fill(cr);
    const int n = 5;
    // Runs to n inclusive, giving six bars for five gaps, with the outer bars on the edges of the
    // opening. For r = 30 the side is 42 and the bars are 8.4 pixels apart.
    for (int i = 0; i <= n; ++i) {
        const double o = -s / 2 + s * i / n;
        for (int dir = 0; dir < 2; ++dir) {
            cairo_new_path(cr);
            if (dir == 0) {
                cairo_move_to(cr, p.x + o, p.y - s / 2);
                cairo_line_to(cr, p.x + o, p.y + s / 2);
            } else {
                cairo_move_to(cr, p.x - s / 2, p.y + o);
                cairo_line_to(cr, p.x + s / 2, p.y + o);
            }
            set_color(cr, hex(0xa87a48));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    (void)canvas;
}

// A hanging lantern's pool of light on the planks.
void lantern(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // The light goes down before the shadow and the body; drawn later it would wash over them.
    glow(cr, p, r * 2.2, {1, 0.85, 0.45, 0.35});
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r * 0.4, 0, 2 * kPi); cairo_fill(k); }, 6, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.42, 0, 2 * kPi);
    set_color(cr, hex(0x3a3a40));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.3, 0, 2 * kPi);
    Pattern g = radial(p.x, p.y, 0, p.x, p.y, r * 0.3);
    g.stop(0, hex(0xfffbe0)).stop(1, hex(0xffb030));
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

// One Rng is handed to each scatter call and is also used inside some painters, so adding,
// removing or moving a call can change the pieces that follow it. Later pieces are painted over
// earlier ones where they meet. Variant 1 adds lanterns and gold, variant 2 the cannon balls.
void deck_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    Rng rng(look.seed * 31 + 23);
    if (look.variant == 1) scatter(room, rng, 3, 22, 28, [&](Point p, double r) { lantern(canvas, p, r); }, 0);
    scatter(room, rng, 2, 26, 30, [&](Point p, double r) { hatch(canvas, p, r); });
    scatter(room, rng, look.variant == 1 ? 7 : 4, 20, 27, [&](Point p, double r) {
        crate_top(canvas, p, r, rng.uniform(-0.3, 0.3));
    });
    scatter(room, rng, look.variant == 2 ? 8 : 5, 15, 20, [&](Point p, double r) { barrel_top(canvas, p, r, false); });
    scatter(room, rng, 3, 18, 24, [&](Point p, double r) { rope_coil(canvas, p, r); });
    if (look.variant == 2) scatter(room, rng, 5, 18, 22, [&](Point p, double r) { cannonballs(canvas, p, r); });
    if (look.variant == 1) scatter(room, rng, 2, 12, 16, [&](Point p, double r) { gold_pile(canvas, rng, p, r); });
}

// Designated initialisers must keep the order of the fields in TrackColors. Bank, bank_width and
// halo are left out and so keep their defaults, transparent and zero.
TrackColors deck_track(const Look& look) {
    const double d = look.variant == 1 ? 0.15 : 0;
    return {
        .shadow = {0.1, 0.04, 0, 0.55},
        .lip = hex(0xd8aa4a).darker(d),
        .wall = hex(0x1e1006),
        .floor_near = look.variant == 1 ? hex(0x2e1c0e) : hex(0x5a381c),
        .floor_far = hex(0x261408),
        .gate = hex(0x6e6a70),
    };
}

// ---------------------------------------------------------------- cave

struct CaveColors {
    Color rock, crack, gem;
};
const std::array<CaveColors, 2> kCave = {{
    {hex(0x5e6470), hex(0x23262e), hex(0x4dd0e1)},  // blue-grey cave
    {hex(0x66566a), hex(0x261c28), hex(0xce93d8)},  // violet grotto
}};

// Layers broad tone, cracks and fine grit, then dims the result by its distance from a point a
// little above the middle. That dimming has to come last so that cracks and grit darken along with
// the rock.
void cave_ground(Canvas& canvas, const MapScene& scene, const Look& look) {
    const CaveColors& c = kCave[static_cast<std::size_t>(look.variant) % kCave.size()];
    const Noise tone(look.seed), cracks(look.seed + 1), fine(look.seed + 2);
    const Point light{scene.width * 0.5, scene.height * 0.45};
    paint_pixels(canvas, [&](double x, double y) {
        const double n = tone.fbm(x / 90, y / 90, 5);
        Color col = c.rock.darker(0.35 * n).lighter(0.12 * (1 - n));
        col = mix(col, c.crack, cracks.ridge(x / 120, y / 120, 3) * 0.55);
        const double g = fine.at(x * 0.6, y * 0.6);
        col = g > 0.5 ? col.lighter((g - 0.5) * 0.12) : col.darker((0.5 - g) * 0.15);
        // Light falls off towards the walls of the cave.
        const double d = std::hypot((x - light.x) / scene.width, (y - light.y) / scene.height);
        return col.darker(smoothstep(0.25, 0.75, d) * 0.45);
    });
}

// A stalagmite seen from above: rings narrowing to a lit tip.
void stalagmite(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    cast_shadow(canvas, [&](cairo_t* k) { cairo_arc(k, p.x, p.y, r, 0, 2 * kPi); cairo_fill(k); }, 9, 0.5);
    for (int i = 0; i < 4; ++i) {
        // Radii are 1, 0.77, 0.54 and 0.31 of r, painted from large to small so each ring stays
        // visible. Every ring moves 0.1 r up and left but shrinks by 0.23 r, so it stays inside
        // the one below.
        const double rr = r * (1 - i * 0.23);
        cairo_new_path(cr);
        cairo_arc(cr, p.x - i * r * 0.06, p.y - i * r * 0.08, rr, 0, 2 * kPi);
        Pattern g = linear(p.x - rr, p.y - rr, p.x + rr, p.y + rr);
        // The divisor is 3.0 because an integer division would give 0 for the first three rings
        // and lose the steps between the two colours.
        const Color c = mix(hex(0x7a7480), hex(0xc8c0cc), i / 3.0);
        g.stop(0, c.lighter(0.2)).stop(1, c.darker(0.35));
        fill_and_outline(cr, g, hex(0x1e1a22, 0.6), 1);
    }
}

// Skull with two crossed bones.
void skull_bones(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    const Color bone = hex(0xece4d0);
    // Builds and fills the whole figure without choosing a colour, so the same code serves for
    // shadow, dark outline and bone. The caller sets the source first. Grow widens each part by
    // that many pixels per side, which is why the line width takes it twice.
    auto bones = [&](cairo_t* k, double grow) {
        for (const double s : {-1.0, 1.0}) {
            cairo_new_path(k);
            cairo_move_to(k, p.x - r * 0.85, p.y + s * r * 0.55);
            cairo_line_to(k, p.x + r * 0.85, p.y - s * r * 0.55);
            cairo_set_line_width(k, r * 0.16 + grow * 2);
            cairo_stroke(k);
            for (const double e : {-1.0, 1.0}) {
                for (const double side : {-1.0, 1.0}) {
                    cairo_new_path(k);
                    // The sign -e * s makes the knobs follow the slope of the bone: for s = 1 the
                    // line rises to the right, so the right end, e = 1, gets the negative y
                    // offset. Side places two knobs at each end.
                    cairo_arc(k, p.x + e * r * 0.88 + side * 0.0, p.y - e * s * r * 0.58 + side * r * 0.1, r * 0.12 + grow, 0,
                              2 * kPi);
                    cairo_fill(k);
                }
            }
        }
        cairo_new_path(k);
        ellipse(k, p.x, p.y - r * 0.1, r * 0.5 + grow, r * 0.46 + grow);
        cairo_fill(k);
        rounded_rect(k, p.x - r * 0.28 - grow, p.y + r * 0.15 - grow, r * 0.56 + 2 * grow, r * 0.3 + 2 * grow, r * 0.08);
        cairo_fill(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { bones(k, 0); }, 3, 0.5);
    set_color(cr, hex(0x3a3228));
    // The grown figure has to come first; the normal one then covers all but a 1.2 pixel rim.
    bones(cr, 1.2);
    set_color(cr, bone);
    bones(cr, 0);
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, p.x + s * r * 0.2, p.y - r * 0.1, r * 0.13, r * 0.15);
        set_color(cr, hex(0x2a2420));
        cairo_fill(cr);
    }
    // The nose sets no colour of its own and is filled with the one left over from the eye
    // sockets.
    cairo_new_path(cr);
    cairo_move_to(cr, p.x, p.y + r * 0.05);
    cairo_line_to(cr, p.x - r * 0.06, p.y + r * 0.15);
    cairo_line_to(cr, p.x + r * 0.06, p.y + r * 0.15);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A glowing toadstool cluster.
void mushrooms(Canvas& canvas, Rng& rng, Point p, double r, const Color& c) {
    cairo_t* cr = canvas.cr();
    glow(cr, p, r * 1.6, c.with_alpha(0.3));
    for (int i = 0; i < 3; ++i) {
        // Braces evaluate x before y, so the order of the random draws is fixed. A cap's centre is
        // at most about 0.71 r from p and its radius at most 0.55 r, which keeps it inside the
        // glow of 1.6 r.
        const Point q{p.x + rng.uniform(-r, r) * 0.5, p.y + rng.uniform(-r, r) * 0.5};
        const double s = r * rng.uniform(0.35, 0.55);
        cairo_new_path(cr);
        cairo_arc(cr, q.x, q.y, s, 0, 2 * kPi);
        Pattern g = radial(q.x - s * 0.3, q.y - s * 0.3, 0, q.x, q.y, s);
        g.stop(0, c.lighter(0.6)).stop(1, c.darker(0.2));
        fill_and_outline(cr, g, c.darker(0.6), 1);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            // Steps of 2.1 radians are close to a third of a turn, so the three dots spread
            // evenly. They reach 0.64 s from the centre and stay on the cap.
            cairo_arc(cr, q.x + std::cos(k * 2.1) * s * 0.5, q.y + std::sin(k * 2.1) * s * 0.5, s * 0.14, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
            cairo_fill(cr);
        }
    }
}

// A burning torch standing in the floor, with its light.
void torch(Canvas& canvas, Point p, double r) {
    cairo_t* cr = canvas.cr();
    glow(cr, p, r * 2.6, {1, 0.7, 0.3, 0.4});
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r * 0.3, 0, 2 * kPi);
    set_color(cr, hex(0x4a3020));
    cairo_fill(cr);
    glow(cr, {p.x, p.y - r * 0.1}, r * 0.55, {1, 0.95, 0.6, 1});
}

void cave_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    const CaveColors& c = kCave[static_cast<std::size_t>(look.variant) % kCave.size()];
    Rng rng(look.seed * 31 + 29);
    scatter(room, rng, 3, 18, 22, [&](Point p, double r) { torch(canvas, p, r); }, 0);
    if (look.variant == 0) scatter(room, rng, 3, 20, 24, [&](Point p, double r) { skull_bones(canvas, p, r); });
    scatter(room, rng, 5, 14, 22, [&](Point p, double r) { crystals(canvas, rng, p, r, c.gem); });
    scatter(room, rng, 5, 14, 24, [&](Point p, double r) { stalagmite(canvas, p, r); }, 6);
    scatter(room, rng, 3, 18, 28, [&](Point p, double r) { pool(canvas, rng, p, r, hex(0x3a4a60), hex(0x0a1020), true); });
    scatter(room, rng, 4, 12, 16, [&](Point p, double r) { mushrooms(canvas, rng, p, r, hex(0x80e27e)); });
    scatter(room, rng, 2, 12, 16, [&](Point p, double r) { gold_pile(canvas, rng, p, r); });
    const RockColors dark = {hex(0x8a8490), hex(0x5a5460), hex(0x2e2a34), hex(0x141218), hex(0xc8c0d0, 0.3)};
    scatter(room, rng, 8, 6, 14, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.75, dark); }, 4);
}

// The parameter is unused but has to be there to match the function pointer in ThemeArt; both cave
// variants share these colours.
TrackColors cave_track(const Look&) {
    return {
        .shadow = {0, 0, 0, 0.6},
        .lip = hex(0x9a94a4),
        .wall = hex(0x0c0a10),
        .floor_near = hex(0x2c2834),
        .floor_far = hex(0x141018),
        .gate = hex(0x7a7480),
    };
}

// ---------------------------------------------------------------- lava

void lava_ground(Canvas& canvas, const MapScene&, const Look& look) {
    const bool ash = look.variant == 1;
    const Noise tone(look.seed), veins(look.seed + 1), fine(look.seed + 2);
    const Color rock = ash ? hex(0x4a4444) : hex(0x3a2e2e);
    paint_pixels(canvas, [&](double x, double y) {
        const double n = tone.fbm(x / 80, y / 80, 5);
        Color col = rock.darker(0.4 * n).lighter(0.1 * (1 - n));
        const double g = fine.at(x * 0.7, y * 0.7);
        col = g > 0.5 ? col.lighter((g - 0.5) * 0.1) : col.darker((0.5 - g) * 0.2);
        // Molten veins: a white-hot core, orange, then a red glow on the rock.
        const double v = veins.ridge(x / 160, y / 160, 3);
        // A higher power keeps only the strongest ridges bright, so the ash field has thinner,
        // cooler veins. For v = 0.9 the square is 0.81, which is well into orange, while the
        // fourth power is 0.66 and stays red.
        const double hot = ash ? v * v * v * v : v * v;
        // The bands go from wide and dark to narrow and bright, each painted over the one before.
        // Another order would bury the hot core. Red stops at 70% so that the rock shows through.
        col = mix(col, hex(0x8a1a08), smoothstep(0.35, 0.7, hot) * 0.7);
        col = mix(col, hex(0xff6a10), smoothstep(0.7, 0.88, hot));
        col = mix(col, hex(0xffe08a), smoothstep(0.9, 1.0, hot));
        return col;
    });
}

void lava_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 31);
    // The glow is drawn before its pool, so it tints the rock around the pool and not the molten
    // surface.
    scatter(room, rng, 4, 20, 34, [&](Point p, double r) {
        glow(cr, p, r * 1.8, {1, 0.4, 0.05, 0.45});
        pool(canvas, rng, p, r, hex(0xff8a20), hex(0xfff0a0), false);
    }, 8);
    scatter(room, rng, 5, 12, 18, [&](Point p, double r) { crystals(canvas, rng, p, r, hex(0xe53935)); });
    const RockColors basalt = {hex(0x6a5e5c), hex(0x423836), hex(0x1e1818), hex(0x0a0808), hex(0xff8a50, 0.25)};
    scatter(room, rng, 10, 8, 22, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.7, basalt); }, 4);
    if (look.variant == 1) scatter(room, rng, 2, 20, 24, [&](Point p, double r) { skull_bones(canvas, p, r); });
    scatter(room, rng, 24, 2, 4, [&](Point p, double r) { glow(cr, p, r * 2.5, {1, 0.75, 0.3, 0.8}); }, 1);
}

TrackColors lava_track(const Look& look) {
    // A lighter stone floor on the dark basalt, a dark one on the grey ash.
    const bool ash = look.variant == 1;
    // The one track in this file that sets the bed and the halo; the others keep the transparent,
    // zero-width defaults.
    return {
        .shadow = {0, 0, 0, 0.6},
        .lip = hex(0x8a7a74),
        .wall = hex(0x0c0606),
        .floor_near = ash ? hex(0x2a2220) : hex(0x6a625e),
        .floor_far = ash ? hex(0x1e0c08) : hex(0x3a2420),
        .gate = hex(0x6a605c),
        .bank = hex(0x4a403e),
        .bank_width = 72,
        .halo = {1, 0.45, 0.1, 0.55},
    };
}

// ---------------------------------------------------------------- ice

void ice_ground(Canvas& canvas, const MapScene&, const Look& look) {
    const double share = look.variant == 0 ? 0.5 : 0.3;  // part of the ground that is bare ice
    const Noise drift(look.seed), cracks(look.seed + 1), fine(look.seed + 2);
    paint_pixels(canvas, [&](double x, double y) {
        const double n = drift.fbm(x / 120, y / 120, 5);
        Color snow = hex(0xf4f8fc).darker(0.12 * n);
        // Wind-blown drifts catch blue shade on their lee side.
        const double lee = drift.fbm((x + 3) / 120, (y + 4) / 120, 5) - n;
        // The value lee compares the drift noise here with a point 3 pixels right and 4 down. If
        // it rises from 0.50 to 0.52, lee is 0.02 and the snow darkens by 0.12; the same fall
        // lightens it by 0.06.
        snow = lee > 0 ? snow.darker(lee * 6).lighter(0) : snow.lighter(-lee * 3);
        snow = mix(snow, hex(0xc8dcf0), 0.25 * n);
        const double g = fine.at(x * 0.8, y * 0.8);
        if (g > 0.9) snow = snow.lighter(0.6);
        // The share acts as a threshold on the noise, not as an exact area. At 0.5 the change to
        // ice runs from 0.48 to 0.52, at 0.3 from 0.68 to 0.72, so less ice appears. The narrow
        // range gives a crisp but smooth edge.
        const double ice = smoothstep(1 - share - 0.02, 1 - share + 0.02, drift.fbm(x / 200 + 9, y / 200, 3));
        Color blue = mix(hex(0x9ccbe8), hex(0x5f9fd0), drift.fbm(x / 50, y / 50, 3));
        blue = mix(blue, hex(0xeaf6ff), cracks.ridge(x / 90, y / 90, 3) * 0.8);
        // Blended last, so drifts and sparkles vanish where the ice is complete.
        return mix(snow, blue, ice);
    });
}

// Snowy fir seen from above: layered stars of needles with snow on them.
void fir(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // Drawn once, ahead of the shadow, so that shadow and lowest layer have the same points in the
    // same places.
    const double turn = rng.uniform(0, kPi);
    cast_shadow(canvas, [&](cairo_t* k) { star(k, p.x, p.y, r, r * 0.6, 9, turn); cairo_fill(k); }, 10, 0.35);
    for (int i = 0; i < 3; ++i) {
        // Layers shrink to 1, 0.72 and 0.44 of r, each shifted up and left and turned by a further
        // 0.2 radians, so the points of a lower layer show between those above.
        const double s = r * (1 - i * 0.28);
        star(cr, p.x - i, p.y - i * 1.3, s, s * 0.62, 9, turn + i * 0.2);
        fill_and_outline(cr, mix(hex(0x1f4a36), hex(0x3a7a54), i / 2.0), hex(0x0e2a1c), 1);
        star(cr, p.x - i - s * 0.12, p.y - i * 1.3 - s * 0.14, s * 0.7, s * 0.42, 9, turn + i * 0.2);
        set_color(cr, hex(0xffffff, 0.75));
        cairo_fill(cr);
    }
}

// A block of clear ice.
void ice_block(Canvas& canvas, Point p, double r, double rot) {
    cairo_t* cr = canvas.cr();
    // Only builds the path. cairo_restore brings back the matrix but leaves the path, whose points
    // were already transformed, so the box stays rotated while the gradient set later runs in
    // plain canvas coordinates.
    auto box = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, p.x, p.y);
        cairo_rotate(k, rot);
        rounded_rect(k, -r * 0.7, -r * 0.7, r * 1.4, r * 1.4, r * 0.2);
        cairo_restore(k);
    };
    cast_shadow(canvas, [&](cairo_t* k) { box(k); cairo_fill(k); }, 6, 0.3);
    box(cr);
    Pattern g = linear(p.x - r, p.y - r, p.x + r, p.y + r);
    g.stop(0, hex(0xeaf8ff)).stop(0.5, hex(0xa8d8f0)).stop(1, hex(0x6aaad8));
    fill_and_outline(cr, g, hex(0x3a7aa8), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, p.x - r * 0.45, p.y + r * 0.1);
    cairo_line_to(cr, p.x - r * 0.1, p.y - r * 0.45);
    cairo_move_to(cr, p.x - r * 0.2, p.y + r * 0.35);
    cairo_line_to(cr, p.x + r * 0.35, p.y - r * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Rounded heap of snow with a blue shaded side.
void snow_mound(Canvas& canvas, Rng& rng, Point p, double r) {
    cairo_t* cr = canvas.cr();
    // The outline is random, yet shadow and heap must match, so each blob starts from its own copy
    // of the same state. Drawing from rng directly would give the two different shapes.
    Rng shape = rng;
    cast_shadow(canvas, [&](cairo_t* k) { Rng s = shape; blob(k, s, p.x, p.y, r, r * 0.75, 0.15); cairo_fill(k); }, 5, 0.25);
    Rng s = shape;
    blob(cr, s, p.x, p.y, r, r * 0.75, 0.15);
    Pattern g = radial(p.x - r * 0.3, p.y - r * 0.35, 1, p.x, p.y, r);
    g.stop(0, hex(0xffffff)).stop(0.7, hex(0xe4eef8)).stop(1, hex(0xa8c0dc));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Only copies were used above, so rng has not moved. This step keeps the next user from
    // starting at the same state as this heap.
    rng.next();
}

void ice_scenery(Canvas& canvas, const MapScene&, Room& room, const Look& look) {
    cairo_t* cr = canvas.cr();
    Rng rng(look.seed * 31 + 37);
    scatter(room, rng, 5, 26, 40, [&](Point p, double r) { fir(canvas, rng, p, r); }, 2);
    scatter(room, rng, 5, 12, 18, [&](Point p, double r) { ice_block(canvas, p, r, rng.uniform(-0.5, 0.5)); });
    scatter(room, rng, 6, 14, 26, [&](Point p, double r) { snow_mound(canvas, rng, p, r); });
    scatter(room, rng, 4, 10, 16, [&](Point p, double r) { crystals(canvas, rng, p, r, hex(0x81d4fa)); });
    const RockColors frosty = {hex(0xe8eef4), hex(0x8a96a4), hex(0x4a5664), hex(0x2a323c), hex(0xffffff, 0.8)};
    scatter(room, rng, 6, 8, 16, [&](Point p, double r) { rock(cr, rng, p.x, p.y, r, r * 0.7, frosty); }, 4);
}

TrackColors ice_track(const Look&) {
    return {
        .shadow = {0.1, 0.2, 0.4, 0.45},
        .lip = hex(0xf6faff),
        .wall = hex(0x2a4a6a),
        .floor_near = hex(0x6a94b8),
        .floor_far = hex(0x34557a),
        .gate = hex(0x9ab0c4),
    };
}

// Values follow the order of ThemeArt: ground, scenery, track, pad. The functions are called in
// another order: paint_map lays the ground, then track and pads, and the scenery after those.
const ThemeArt kDeckArt{deck_ground, deck_scenery, deck_track, hex(0xb08050)};
const ThemeArt kCaveArt{cave_ground, cave_scenery, cave_track, hex(0x6a6474)};
const ThemeArt kLavaArt{lava_ground, lava_scenery, lava_track, hex(0x5a4e4c)};
const ThemeArt kIceArt{ice_ground, ice_scenery, ice_track, hex(0xdce8f4)};

}  // namespace

// Returns a reference to a constant that lives as long as the program, so callers need not copy
// it. Deck has no case of its own and is served by the default, as would be a new theme without
// one; art() also sends themes it does not list here.
const ThemeArt& built_art(Theme theme) {
    switch (theme) {
        case Theme::Cave: return kCaveArt;
        case Theme::Lava: return kLavaArt;
        case Theme::Ice: return kIceArt;
        default: return kDeckArt;
    }
}

}  // namespace gen::maps
