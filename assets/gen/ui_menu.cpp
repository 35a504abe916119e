// The title menu in separate pieces (scene, logo, icon, buttons) so the game can lay
// them out and animate them; the pieces share the look of the other pages and buttons.
#include "page_art.h"
#include "registry.h"
#include "widgets.h"
#include "scenery.h"
#include "widgets_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace gen {

namespace {
// Draws the title menu as separate pictures: a sea scene, the logo, the shell icon and the
// buttons. The scene works in design coordinates that run negative past the design area, while the
// others work in their own picture pixels. A round button is drawn in two steps: round_button
// paints the body and returns the face circle, then sticker paints a symbol scaled to that circle
// as shadow, outline and white face. The scene takes its scatter from seeded generators, most with
// a seed of their own, so one group can change without moving the others. Registration happens at
// static initialisation.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Paints the button's body and returns the circle of its raised face, which symbols must be placed
// on because it is smaller than the button and sits higher.
RoundFace round_button(Canvas& canvas, const Color& base) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    // The 8 pixels left around the disc hold the shadow. A 92 pixel button gets r = 46 - 8 = 38.
    const double r = std::min(canvas.width(), canvas.height()) / 2.0 - 8;
    const double lip = 5;  // slab thickness under the face, so it looks pressable

    drop_shadow(cr, canvas.width(), canvas.height(),
                [&](cairo_t* c) {
                    cairo_arc(c, cx, cy, r, 0, 2 * kPi);
                    cairo_fill(c);
                },
                0, 3, 6, {0, 0, 0, 0.5});

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    set_color(cr, base.darker(0.55));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * kPi);
    set_color(cr, base.darker(0.3));
    cairo_fill(cr);

    // The face is shrunk and lifted so the slab shows mostly below it. For 92 pixels it is centred
    // at (46, 44) with radius 33: it ends at 77 while the slab ends at 84, but at the top just 3
    // pixels of slab remain.
    const RoundFace f{cx, cy - lip / 2 + 0.5, r - 2.5 - lip / 2};
    {
        Pattern face = linear(0, f.cy - f.r, 0, f.cy + f.r);
        face.stop(0, base.lighter(0.35)).stop(0.5, base).stop(1, base.darker(0.12));
        cairo_arc(cr, f.cx, f.cy, f.r, 0, 2 * kPi);
        cairo_set_source(cr, face);
        cairo_fill(cr);
    }
    // The glow and sheen reach past the face, so they are clipped to it. A clip can be narrowed
    // but not widened again, hence the save and restore around it.
    cairo_save(cr);
    cairo_arc(cr, f.cx, f.cy, f.r, 0, 2 * kPi);
    cairo_clip(cr);
    // Light passing through the gel pools at the bottom of the face.
    {
        // The centre lies just below the face and the radius is 0.9 of the face's, so the glow
        // dies out 0.15 of the radius under the middle. For a face of 33 that is about 5 pixels
        // below its centre.
        Pattern glow = radial(f.cx, f.cy + f.r * 1.05, 0, f.cx, f.cy + f.r * 1.05, f.r * 0.9);
        glow.stop(0, base.lighter(0.5).with_alpha(0.75)).stop(1, base.lighter(0.5).with_alpha(0));
        cairo_set_source(cr, glow);
        cairo_paint(cr);
    }
    // Sheen over the upper half, a flattened dome.
    {
        ellipse(cr, f.cx, f.cy - f.r * 0.42, f.r * 0.8, f.r * 0.52);
        Pattern sheen = linear(0, f.cy - f.r, 0, f.cy);
        sheen.stop(0, {1, 1, 1, 0.62}).stop(0.6, {1, 1, 1, 0.22}).stop(1, {1, 1, 1, 0.03});
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A thin rim of light just inside the edge: strong at the top, gone a little above the middle
    // and faintly back at the bottom.
    cairo_arc(cr, f.cx, f.cy, f.r - 0.75, 0, 2 * kPi);
    Pattern bevel = linear(0, f.cy - f.r, 0, f.cy + f.r);
    bevel.stop(0, {1, 1, 1, 0.75}).stop(0.45, {1, 1, 1, 0}).stop(1, {1, 1, 1, 0.18});
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return f;
}

// Fills the current path enlarged by `grow` on its outside. A stroke is centred on the path, so a
// width of 2 * grow reaches exactly grow outwards. With grow 0 it is a plain fill. The path is
// used up either way.
void fill_grow(cairo_t* cr, double grow) {
    if (grow > 0) {
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2 * grow);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// The same enlargement for symbols made of lines: a 4.5 wide line with grow 2.5 becomes 9.5 wide,
// 2.5 more on either side.
void stroke_grow(cairo_t* cr, double width, double grow) {
    cairo_set_line_width(cr, width + 2 * grow);
    cairo_stroke(cr);
}

// Runs `paint` three times: enlarged for the shadow, enlarged in the outline colour, and at its
// own size for the face. The colour is set outside, so `paint` must build its own path and leave
// the source alone. `top` and `bottom` are where the face's gradient starts and ends, in picture
// pixels.
void sticker(Canvas& canvas, const SymbolPaint& paint, const Color& outline, double outline_width, double top,
             double bottom) {
    cairo_t* cr = canvas.cr();
    // Half the width because grow is added on both sides: an outline_width of 5 gives a border of
    // 2.5 pixels around the symbol.
    const double grow = outline_width / 2;
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { paint(c, grow); }, 0, 2.5, 3, {0, 0, 0, 0.4});
    cairo_save(cr);
    set_color(cr, outline);
    paint(cr, grow);
    cairo_restore(cr);
    // White face with a faint cool tint at the bottom, so it reads as a raised piece.
    cairo_push_group(cr);
    // Just the alpha of this group is used, so the colour does not matter as long as it is opaque.
    // The group gathers the parts of a symbol into one mask, and the gradient then goes through it
    // in a single pass.
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    paint(cr, 0);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    Pattern face = linear(0, top, 0, bottom);
    face.stop(0, {1, 1, 1, 1}).stop(0.55, {1, 1, 1, 1}).stop(1, {0.86, 0.9, 0.95, 1});
    cairo_set_source(cr, face);
    cairo_mask(cr, mask);
    // cairo_pop_group hands the pattern to the caller, so it has to be released here.
    cairo_pattern_destroy(mask);
}

namespace {

constexpr int kW = 480;
constexpr int kH = 800;
// The sea reaches past the design area to the edges of the page picture.
constexpr double kLeft = kPageArtX, kRight = kPageArtX + kPageArtW;
// With a picture of 600 by 1068 around 480 by 800, the scene spans x -60 to 540 and y -134 to 934.
constexpr double kTop = kPageArtY, kBottom = kPageArtY + kPageArtH;


// Areas the game covers with its own pieces; scenery keeps out of them.
struct Box {
    double x0, y0, x1, y1;
    // A positive pad widens the box on all four sides, so passing a shape's radius tests the shape
    // instead of its centre.
    bool contains(double x, double y, double pad = 0) const {
        return x > x0 - pad && x < x1 + pad && y > y0 - pad && y < y1 + pad;
    }
};
constexpr std::array<Box, 4> kReserved = {{
    {20, 60, 460, 260},    // title and icon
    {110, 520, 370, 640},  // play button
    {20, 680, 110, 770},   // ranking
    {370, 680, 460, 770},  // sound
}};
bool reserved(double x, double y, double pad = 0) {
    return std::any_of(kReserved.begin(), kReserved.end(), [&](const Box& b) { return b.contains(x, y, pad); });
}


// A soft round halo under a thin star with four points. The arc starts without clearing the path,
// so callers must not leave a current point behind.
void sparkle(cairo_t* cr, double x, double y, double r, double alpha = 0.95) {
    Pattern halo = radial(x, y, 0, x, y, r * 0.9);
    halo.stop(0, {1, 1, 1, alpha * 0.6}).stop(1, {1, 1, 1, 0});
    cairo_arc(cr, x, y, r * 0.9, 0, 2 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    star(cr, x, y, r, r * 0.2, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}


// ---------------------------------------------------------------- scene

double sand_edge(double x, double top) { return top + 9 * std::sin(x * 0.018 + 0.6) + 5 * std::sin(x * 0.047 + 2.0); }

// Draws the floor from the wavy surface down to the picture's bottom. The two sines add up to at
// most 14, so with top 716 the surface stays between 702 and 730. The numbers for the design area
// come from the caller's generator and those for the surroundings from a second one.
void sand(cairo_t* cr, Rng& rng, double top) {
    cairo_move_to(cr, kLeft, kBottom);
    // The step of 4 divides the 600 pixel width evenly, so the last point falls on kRight and the
    // side drops straight down.
    for (double x = kLeft; x <= kRight; x += 4) cairo_line_to(cr, x, sand_edge(x, top));
    cairo_line_to(cr, kRight, kBottom);
    cairo_close_path(cr);
    // The floor darkens over the design area's last stretch and stays so below it.
    Pattern g = linear(0, top - 16, 0, kH);
    g.stop(0, hex(0xf3dba3)).stop(0.35, hex(0xe2c184)).stop(1, hex(0xb8894e));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (double x = kLeft; x <= kRight; x += 4) cairo_line_to(cr, x, sand_edge(x, top) + 1.5);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A wavy line of random length; the index shifts the wave so that neighbouring lines do not
    // run in parallel.
    auto ripple = [&](Rng& r, double y, double x0, int i) {
        const double len = r.uniform(80, 200);
        cairo_new_path(cr);
        for (double x = x0; x <= x0 + len; x += 4) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.05 + i));
        cairo_set_source_rgba(cr, 0.55, 0.38, 0.18, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    auto grain = [&](Rng& r, double x, double y) {
        cairo_arc(cr, x, y, r.uniform(0.4, 1.4), 0, 2 * kPi);
        // Two thirds of a grain's look comes from here and the radius above: a grain takes two
        // numbers from the generator, so adding or removing a draw shifts the grains that follow.
        if (r.uniform() < 0.5) {
            cairo_set_source_rgba(cr, 0.45, 0.3, 0.12, 0.25);
        } else {
            cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
        }
        cairo_fill(cr);
    };
    for (int i = 0; i < 6; ++i) {
        const double y = top + 20 + i * 12 + rng.uniform(-3, 3);
        ripple(rng, y, rng.uniform(-40, 300), i);
    }
    for (int i = 0; i < 500; ++i) {
        // Drawing x in a statement of its own fixes the order in which the two coordinates leave
        // the generator.
        const double x = rng.uniform(0, kW);
        grain(rng, x, rng.uniform(top + 8, kH));
    }
    // The floor beside and below the design area, from a generator of its own so that the
    // design area's floor stays as it was.
    Rng deep(0x5eed0308);
    for (int i = 0; i < 10; ++i) {
        // The ten lines run from y 808 to 925, give or take 3, and so stay above the picture's
        // bottom at 934.
        const double y = kH + 8 + i * 13 + deep.uniform(-3, 3);
        ripple(deep, y, deep.uniform(kLeft - 40, kRight - 120), i);
    }
    for (int i = 0; i < 900; ++i) {
        const double x = deep.uniform(kLeft, kRight), y = deep.uniform(top + 8, kBottom);
        // Points inside the design area are dropped after they are drawn, because that part of the
        // floor already has its grains.
        if (x < 0 || x > kW || y > kH) grain(deep, x, y);
    }
}

// Winds in three rows between the title and the play button.
Polyline chain_path() {
    Polyline p;
    const double r1 = 294, r2 = 388, r3 = 482;
    // One turn radius serves both bends, so the rows must be evenly spaced: 388 - 294 and 482 -
    // 388 are both 94, giving 47.
    const double turn = (r2 - r1) / 2;
    // The path begins 40 beyond the picture's left edge and finishes 40 beyond its right edge, so
    // the chain runs in and out without a visible end.
    p.cubic({kLeft - 40, r1 + 4}, {110, r1 + 14}, {280, r1 - 12}, {392, r1});
    for (int i = 1; i <= 40; ++i) {
        // The angle goes from -90 to 90 degrees, bulging right. It ends at y 294 + 47 + 47 = 388,
        // where the second row starts. Counting from 1 skips the point the row before already
        // ended on.
        const double a = -kPi / 2 + kPi * i / 40;
        p.add({392 + turn * 1.05 * std::cos(a), r1 + turn + turn * std::sin(a)});
    }
    p.cubic({392, r2}, {300, r2 + 12}, {180, r2 - 12}, {88, r2});
    for (int i = 1; i <= 40; ++i) {
        // Counting the angle down instead makes this bend bulge left, to x 88 - 49.35, about 39,
        // and end on the third row at 482.
        const double a = -kPi / 2 - kPi * i / 40;
        p.add({88 + turn * 1.05 * std::cos(a), r2 + turn + turn * std::sin(a)});
    }
    p.cubic({88, r3}, {200, r3 + 10}, {340, r3 - 10}, {kRight + 40, r3 + 2});
    return p;
}

// Paints from back to front: water and light, reefs, weed, floor, plants and stones, bubbles, the
// chain and at last the darkening towards the edges. The canvas has to be shifted to design
// coordinates before it gets here.
void draw_background(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The light rays and then the design area's floor draw from this generator in turn. Changing
    // how many numbers the rays take would therefore move the ripples and grains of the sand as
    // well.
    Rng rng(0x5eed0301);

    // Water: bright near the surface, which is the top of the picture, deep towards the floor.
    {
        Pattern water = linear(0, kTop, 0, kH);
        // Converts stops given as fractions of the design height to the taller gradient. The part
        // above the design area is 134 / 934 = 0.143 of the span, so the stop for 0.16 becomes
        // 0.143 + 0.16 * 0.857 = 0.28, which is y 128, or 0.16 * 800.
        const double span = kH - kTop, below = -kTop / span;
        water.stop(0, hex(0x5fd8f2)).stop(below + 0.16 * (1 - below), hex(0x22a6dc));
        water.stop(below + 0.5 * (1 - below), hex(0x0f66b0)).stop(below + 0.85 * (1 - below), hex(0x08356f));
        water.stop(1, hex(0x062752));
        cairo_set_source(cr, water);
        cairo_paint(cr);
        Pattern glow = radial(300, kTop - 60, 20, 300, kTop - 60, 520);
        glow.stop(0, {1, 1, 0.9, 0.45}).stop(1, {1, 1, 1, 0});
        cairo_set_source(cr, glow);
        cairo_paint(cr);
    }
    // Light rays slanting down from the surface.
    for (int i = 0; i < 11; ++i) {
        const double x = kLeft + 30 + i * 56 + rng.uniform(-18, 18);
        const double w = rng.uniform(14, 42);
        const double len = rng.uniform(480, 720);
        const double slant = -0.28;
        cairo_move_to(cr, x, kTop - 10);
        cairo_line_to(cr, x + w, kTop - 10);
        // The far end is 2.4 times as wide and shifted left by 0.28 of the length, 168 pixels for
        // a ray of 600. The gradient reaches zero alpha there, so the ray has no hard end.
        cairo_line_to(cr, x + w * 2.4 + slant * len, kTop + len);
        cairo_line_to(cr, x + slant * len, kTop + len);
        cairo_close_path(cr);
        Pattern ray = linear(0, kTop, 0, kTop + len);
        const double a = rng.uniform(0.08, 0.17);
        ray.stop(0, {1, 1, 0.95, a}).stop(0.6, {1, 1, 1, a * 0.35}).stop(1, {1, 1, 1, 0});
        cairo_set_source(cr, ray);
        cairo_fill(cr);
    }
    // Surface ripples.
    for (int row = 0; row < 4; ++row) {
        cairo_new_path(cr);
        const double y = kTop + 8 + row * 11;
        // After cairo_new_path there is no current point, and the first cairo_line_to then acts as
        // a move, so the loop needs no special first step.
        for (double x = kLeft; x <= kRight; x += 3) cairo_line_to(cr, x, y + 3 * std::sin(x * 0.06 + row * 1.7));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22 - row * 0.045);
        cairo_set_line_width(cr, 2.5 - row * 0.4);
        cairo_stroke(cr);
    }
    // Caustic shimmer: faint light net near the surface.
    {
        Rng net(0x5eed0306);
        for (int i = 0; i < 80; ++i) {
            const double x = net.uniform(kLeft, kRight), y = net.uniform(kTop + 50, 230);
            const double rx = net.uniform(10, 24), ry = rx * net.uniform(0.35, 0.6);
            ellipse(cr, x, y, rx, ry);
            // The net fades with depth: y runs from -84 to 230, a stretch of 314, and the divisor
            // 180 - kTop is the same 314, so the factor falls from 1 to 0. The 180 has to follow
            // if the 230 or the 50 changes.
            cairo_set_source_rgba(cr, 1, 1, 1, net.uniform(0.025, 0.06) * (1 - (y - kTop - 50) / (180 - kTop)));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    // Distant reef silhouettes give depth.
    {
        Rng far(0x5eed0302);
        for (int layer = 0; layer < 2; ++layer) {
            // The crest height lies between -14 and 74, so even the nearer reef, with base 680,
            // has its edge no lower than 694. The sand's surface starts at 702 and therefore
            // covers the foot of both.
            const double base = 650 + layer * 30;
            cairo_move_to(cr, kLeft, kBottom);
            for (double x = kLeft; x <= kRight; x += 6) {
                const double h = 30 + 26 * std::sin(x * 0.021 + layer * 2.1) + 16 * std::sin(x * 0.063 + layer) + far.uniform(-2, 2);
                cairo_line_to(cr, x, base - h);
            }
            cairo_line_to(cr, kRight, kBottom);
            cairo_close_path(cr);
            set_color(cr, layer == 0 ? hex(0x0b4a8c, 0.5) : hex(0x093a73, 0.7));
            cairo_fill(cr);
        }
    }

    // Tall weed and coral framing the play button from the sides, rooted at the edges.
    seaweed(cr, 8, 790, 250, 14, 18, hex(0x2e9e5b));
    // The weed is rooted at 772 to 790, below the sand's surface, and painted before the sand, so
    // the floor buries the roots.
    seaweed(cr, 472, 790, 270, 16, 18, hex(0x2e9e5b));
    seaweed(cr, 122, 772, 118, 8, 12, hex(0x3bb56a));
    seaweed(cr, 360, 774, 108, 9, 12, hex(0x48c27a));
    sand(cr, rng, 716);
    {
        // The rocks come after the sand because they stand on it, and their own generator keeps
        // the scatter of the floor independent of them.
        Rng stones(0x5eed0303);
        rock(cr, stones, -4, 742, 30, 44);
        rock(cr, stones, 6, 700, 20, 22);
        rock(cr, stones, 486, 738, 30, 48);
        rock(cr, stones, 474, 698, 18, 20);
    }
    coral_tree(cr, 11, 14, 690, 0.78, 0.55, hex(0xff6f91));
    coral_tree(cr, 23, 468, 688, 0.72, -0.55, hex(0xffa24c));
    coral_tree(cr, 37, 160, 762, 0.46, 0.15, hex(0xb05ee0));
    coral_tree(cr, 41, 322, 764, 0.42, -0.15, hex(0xff6f91));
    // Brain coral mound between the two small trees.
    {
        const double x = 240, y = 776, r = 22;
        // The arc covers the upper half circle, and closing the path gives the mound its flat base
        // at y 776.
        cairo_arc(cr, x, y, r, kPi, 2 * kPi);
        cairo_close_path(cr);
        Pattern g = radial(x - r * 0.3, y - r * 0.6, 2, x, y, r * 1.1);
        g.stop(0, hex(0xffd6a0)).stop(1, hex(0xd9835a));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x8a4a30));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int k = 1; k < 4; ++k) {
            // The grooves have radii 5.5, 11 and 16.5 and stop a little short of both ends, so
            // they do not touch the base line. They keep the line width of 1.5 set for the
            // outline.
            cairo_arc(cr, x, y, r * k / 4.0, kPi * 1.05, kPi * 1.95);
            set_color(cr, hex(0xa85c3c, 0.6));
            cairo_stroke(cr);
        }
    }
    starfish(cr, 140, 786, 11, 0.3, hex(0xff7043));
    starfish(cr, 345, 790, 9, -0.2, hex(0xffca28));
    clam(cr, 212, 786, 8, -0.3);
    clam(cr, 274, 790, 7, 0.4);
    // Shells, stones and weed on the floor below the design area, which taller screens show.
    {
        Rng floor(0x5eed0309);
        // The roots lie 6 below the picture's bottom edge, which hides where the stalks begin.
        seaweed(cr, -30, kBottom + 6, 300, 15, 18, hex(0x2e9e5b));
        seaweed(cr, 510, kBottom + 6, 320, 16, 18, hex(0x2e9e5b));
        rock(cr, floor, -20, 880, 34, 40);
        rock(cr, floor, 500, 900, 36, 44);
        rock(cr, floor, 300, 905, 14, 10);
        starfish(cr, 96, 846, 12, 0.5, hex(0xffca28));
        starfish(cr, 392, 884, 10, -0.4, hex(0xff7043));
        clam(cr, 190, 896, 9, 0.2);
        clam(cr, 430, 832, 7, -0.5);
        coral_tree(cr, 53, 250, 930, 0.4, 0.1, hex(0xffa24c));
    }
    // Flat pale sand patches under the corner buttons, so they sit on something calm.
    for (const double x : {65.0, 415.0}) {
        ellipse(cr, x, 770, 52, 12);
        Pattern g = radial(x, 770, 0, x, 770, 52);
        g.stop(0, hex(0xfff3d0, 0.35)).stop(1, hex(0xfff3d0, 0));
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }

    // Bubbles rising in loose columns, kept off the reserved areas.
    {
        Rng b(0x5eed0304);
        const std::array<double, 6> columns = {30, 126, 356, 452, -32, 514};
        for (double col : columns) {
            double y = 700;
            while (y > kTop + 40) {
                // The radius and position are drawn before the test, so leaving out a bubble does
                // not alter the ones above it in the column.
                const double r = b.uniform(2.5, 8);
                const double x = col + b.uniform(-12, 12) + std::sin(y * 0.03) * 6;
                // The radius plus 4 as padding keeps the whole bubble off the reserved boxes: one
                // of radius 8 stays 12 away. The band from 270 to 500 is left free for the chain's
                // rows.
                if (!reserved(x, y, r + 4) && (y < 270 || y > 500)) bubble(cr, x, y, r);
                // The step is at least 26, so the loop is sure to climb out at the top.
                y -= b.uniform(26, 64);
            }
        }
    }

    // The chain of marbles in runs of one colour, rolling in its faint groove.
    {
        const Polyline path = chain_path();
        const double r = 17;
        std::vector<std::pair<Point, int>> balls;
        Rng pick(0x5eed0305);
        int colour = 0;
        int left = 0;
        // Steps of one diameter, 34, let the balls touch along the straight rows. In a bend of
        // radius 47 the straight distance shrinks to about 33.3, an overlap too small to notice.
        for (double s = 0; s < path.length(); s += 2 * r) {
            if (left == 0) {
                int next = pick.range(0, static_cast<int>(kBalls.size()) - 1);
                // If the pick repeats the last colour, the next one in the table is taken,
                // wrapping at the end, so two runs side by side differ. This needs at least two
                // entries in kBalls.
                if (next == colour) next = (next + 1) % static_cast<int>(kBalls.size());
                colour = next;
                left = pick.range(1, 3);
            }
            balls.push_back({path.at(s), colour});
            --left;
        }
        path.trace(cr);
        cairo_set_line_width(cr, 2 * r + 10);
        cairo_set_source_rgba(cr, 0.02, 0.1, 0.25, 0.28);
        cairo_stroke(cr);
        // The path is traced again because cairo_stroke clears it. The light stroke is 2 wider
        // than the dark one, so it leaves a pale edge of 1 pixel on either side of the groove.
        path.trace(cr);
        cairo_set_line_width(cr, 2 * r + 12);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_stroke(cr);
        drop_shadow(
            cr, canvas.width(), canvas.height(),
            [&](cairo_t* c) {
                for (const auto& [p, k] : balls) {
                    // Starting a new sub-path keeps cairo from joining one circle to the next with
                    // a line. Under cairo's default winding rule, circles that overlap still fill
                    // solid.
                    cairo_new_sub_path(c);
                    cairo_arc(c, p.x, p.y, r, 0, 2 * kPi);
                }
                cairo_fill(c);
            },
            3, 6, 7, {0, 0.03, 0.12, 0.45});
        // The balls are painted after the shadow of the whole chain, so no ball casts its shadow
        // on a neighbour.
        for (const auto& [p, k] : balls) {
            const BallStyle& s = kBalls[static_cast<std::size_t>(k)];
            glossy_ball(cr, p.x, p.y, r, s.color, s.mark);
        }
    }
    // A few small bubbles between the rows, clear of the balls.
    {
        Rng b(0x5eed0307);
        for (int i = 0; i < 8; ++i) {
            const double x = b.uniform(150, 330);
            // Even bubbles go between the first and second rows and odd ones between the second
            // and third. On the nominal rows the first gap is 294 + 17 = 311 to 388 - 17 = 371,
            // and a bubble with radius 4 stays within 328 to 354.
            const double y = i % 2 == 0 ? b.uniform(332, 350) : b.uniform(426, 444);
            bubble(cr, x, y, b.uniform(2, 4));
        }
    }

    // Darker edges pull the eye to the middle.
    Pattern v = radial(kW / 2.0, kH * 0.45, kH * 0.3, kW / 2.0, kH * 0.45, kH * 0.75);
    // The centre is (240, 360). Nothing is darkened within 240 of it, and the full 0.45 is reached
    // at 600. A design corner is about 501 away, so it gets 0.45 * 261 / 360, roughly 0.33.
    v.stop(0, hex(0x021230, 0)).stop(1, hex(0x021230, 0.45));
    cairo_set_source(cr, v);
    cairo_paint(cr);
}

// ---------------------------------------------------------------- logo

constexpr int kTitleW = 440;
constexpr int kTitleH = 130;

// One part of the word as placed by layout_logo; lift and tilt are kept apart from x so that the
// letters are spaced as on a straight line and bent afterwards.
struct Letter {
    std::string text;  // empty: the marble standing in for the "o"
    double x = 0;      // left edge of the advance box
    double advance = 0;
    double lift = 0;   // upward shift along the arch
    double tilt = 0;   // rotation following the arch
};

// Measured once and then used by the passes of draw_title, so that shadow, rings, outline and
// faces fall exactly on one another.
struct Logo {
    std::vector<Letter> letters;
    double size = 0;
    double baseline = 0;
    double x_height = 0;
    Point o_ball, i_dot;
    double o_r = 0, i_r = 0;
};

// Measures the word at size 100, scales it to a width of about 372 and then places the letters on
// the arch. The font changes stay inside the save and restore.
Logo layout_logo(cairo_t* cr) {
    // The dotless i lets a small marble sit where the dot would be.
    const std::array<const char*, 9> parts = {"P", "e", "l", "", "r", "\u0131", "n", "t", "a"};
    Logo logo;
    cairo_save(cr);
    set_font(cr, 100);
    double total = 0;
    for (const char* p : parts) total += text_width(cr, *p ? p : "o");
    // Text width grows about in step with font size, so a word 400 wide at size 100 gets
    // floor(37200 / 400) = 93. The target of 372 leaves 34 on either side of the 440 pixel picture
    // for outline and shadow.
    logo.size = std::floor(100 * 372 / total);
    set_font(cr, logo.size);
    cairo_text_extents_t cap, x;
    cairo_text_extents(cr, "P", &cap);
    cairo_text_extents(cr, "x", &x);
    logo.x_height = -x.y_bearing;
    // The bearing is negative because the ink lies above the baseline, so subtracting half of it
    // moves the baseline down. The capital's middle ends up 2 below the picture's middle, which
    // offsets part of the arch's lift.
    logo.baseline = kTitleH / 2.0 - cap.y_bearing / 2 + 2;
    total = 0;
    // Measured again at the final size, because rounding the size down leaves the word a little
    // narrower than 372.
    for (const char* p : parts) total += text_width(cr, *p ? p : "o");
    double pen = (kTitleW - total) / 2;
    const double mid = kTitleW / 2.0;
    const double arch = 9;
    for (const char* p : parts) {
        Letter l;
        l.text = p;
        l.advance = text_width(cr, *p ? p : "o");
        l.x = pen;
        // Where the letter's middle lies, from -1 at the word's left end to 1 at its right. The
        // lift is then 9 in the centre, 6.75 halfway out and near 0 at the ends.
        const double u = (pen + l.advance / 2 - mid) / (total / 2);
        l.lift = arch * (1 - u * u);
        // The slope of the arch at that point, slightly softened. It is positive on the right,
        // which cairo turns clockwise, so the letters there lean outwards with the falling curve.
        l.tilt = std::atan(2 * arch * u / (total / 2)) * 0.9;
        pen += l.advance;
        logo.letters.push_back(l);
    }
    // The indices 3 and 5 are the marble and the dotless i in `parts`; a change to that list has
    // to be carried over here.
    const Letter& o = logo.letters[3];
    logo.o_r = logo.x_height * 0.5;
    logo.o_ball = {o.x + o.advance / 2, logo.baseline - o.lift - logo.x_height / 2};
    const Letter& i = logo.letters[5];
    logo.i_r = logo.size * 0.1;
    // The centre is 1.45 radii above the top of the i, so 0.45 of a radius stays open between the
    // stem and the dot.
    logo.i_dot = {i.x + i.advance / 2 + 1, logo.baseline - i.lift - logo.x_height - logo.i_r * 1.45};
    cairo_restore(cr);
    return logo;
}

// Glyph outlines (and optionally the marbles) as one path, each letter on the arch.
void logo_path(cairo_t* cr, const Logo& logo, bool with_balls) {
    // Adds to the current path without clearing or painting it, so callers start with
    // cairo_new_path.
    set_font(cr, logo.size);
    for (const Letter& l : logo.letters) {
        if (l.text.empty()) continue;
        // The path is not part of what cairo saves, and its points are fixed in place as they are
        // added. Restoring the matrix after a letter therefore leaves that letter where it was
        // put.
        cairo_save(cr);
        cairo_translate(cr, l.x + l.advance / 2, logo.baseline - l.lift);
        cairo_rotate(cr, l.tilt);
        // The origin is at the middle of the letter's baseline, so it turns about that point;
        // stepping back half the advance puts its left edge right.
        cairo_move_to(cr, -l.advance / 2, 0);
        cairo_text_path(cr, l.text.c_str());
        cairo_restore(cr);
    }
    if (with_balls) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, logo.o_ball.x, logo.o_ball.y, logo.o_r, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, logo.i_dot.x, logo.i_dot.y, logo.i_r, 0, 2 * kPi);
    }
}

// Stacks the logo from wide to narrow: shadow, white ring, dark depth, outline, letter faces and
// marbles.
void draw_title(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Logo logo = layout_logo(cr);
    const double halo = 22, outline = 12, depth = 6;
    const double top = logo.baseline - logo.size * 0.8, bottom = logo.baseline;

    // Fills the word and strokes it, so it grows by half of `width` on the outside: 11 pixels for
    // the halo and 6 for the outline, which leaves 5 pixels of white ring. `dy` moves the whole
    // shape down.
    auto shape = [&](cairo_t* c, double width, double dy) {
        cairo_save(c);
        cairo_translate(c, 0, dy);
        cairo_new_path(c);
        logo_path(c, logo, true);
        cairo_fill_preserve(c);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
        cairo_restore(c);
    };
    drop_shadow(cr, kTitleW, kTitleH, [&](cairo_t* c) { shape(c, halo, depth); }, 0, 4, 9, {0, 0.04, 0.18, 0.55});
    // Sticker ring, a shade cooler at the bottom.
    {
        Pattern ring = linear(0, top, 0, bottom + depth + halo / 2);
        ring.stop(0, hex(0xffffff)).stop(1, hex(0xcfe9fb));
        cairo_set_source(cr, ring);
        shape(cr, halo, 0);
        // A second copy lower down carries the ring around the foot of the extruded depth. It is
        // shifted by just 6 and reaches 11 out, so the two copies merge without a gap.
        shape(cr, halo, depth);
    }
    // Extruded depth under the outline, then the outline itself.
    for (double d = depth; d > 0; d -= 1) {
        set_color(cr, hex(0x061636));
        // Copies at 6, 5, 4, 3, 2 and 1 pixels down, close enough together to form a solid side.
        shape(cr, outline, d);
    }
    set_color(cr, hex(0x0d2a5c));
    shape(cr, outline, 0);

    // Letter faces: warm gradient, lit top edge, shaded bottom edge, glossy upper half.
    cairo_save(cr);
    cairo_new_path(cr);
    // The marbles are left out of this clip because they are painted whole after it is lifted.
    logo_path(cr, logo, false);
    cairo_clip(cr);
    {
        Pattern fill = linear(0, top + 6, 0, bottom + 2);
        fill.stop(0, hex(0xfff7a8)).stop(0.42, hex(0xffcf2e)).stop(0.75, hex(0xff9a1f)).stop(1, hex(0xf2661a));
        cairo_set_source(cr, fill);
        cairo_paint(cr);
    }
    // Strokes the letters' contours shifted by `dy`, with the clip hiding whatever falls outside
    // the faces. Shifted up, the lower contour shows as a band inside the bottom edges; shifted
    // down, the upper one lights the top edges.
    auto edge = [&](double dy, const Color& c, double width) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        cairo_new_path(cr);
        logo_path(cr, logo, false);
        set_color(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    edge(-3, hex(0xb8400c, 0.55), 4);
    edge(3, hex(0xffffff, 0.75), 3);
    {
        // Sheen whose lower border sags a little, like light on a rounded surface.
        cairo_new_path(cr);
        const double y0 = logo.baseline - logo.x_height * 0.62;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, kTitleW, 0);
        cairo_line_to(cr, kTitleW, y0 - 6);
        // The ends lie at y0 - 6 and the control points at y0 + 4, so the border hangs lowest in
        // the middle.
        cairo_curve_to(cr, kTitleW * 0.66, y0 + 4, kTitleW * 0.33, y0 + 4, 0, y0 - 6);
        cairo_close_path(cr);
        Pattern g = linear(0, top, 0, y0);
        g.stop(0, {1, 1, 1, 0.6}).stop(1, {1, 1, 1, 0.12});
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Marbles for the "o" and the dot on the i, each with a clean inner rim.
    glossy_ball(cr, logo.o_ball.x, logo.o_ball.y, logo.o_r, hex(0x1e88e5));
    glossy_ball(cr, logo.i_dot.x, logo.i_dot.y, logo.i_r, hex(0xe53935));

    sparkle(cr, 30, 30, 12);
    sparkle(cr, 402, 96, 8);
}

// ---------------------------------------------------------------- icon

// Log spiral of the shell around the origin; theta grows clockwise on screen.
struct Spiral {
    // Growth per radian; with log(2.6) / (2 pi) the radius becomes 2.6 times as large with a full
    // turn.
    double b;
    double end;  // angle of the mouth, where r is 1
    // Scaled so that the mouth is at radius 1. One turn further in, the radius is 1 / 2.6, about
    // 0.38.
    double r(double t) const { return std::exp(b * (t - end)); }
    Point at(double t, double rr) const { return {rr * std::cos(t), rr * std::sin(t)}; }
    Point at(double t) const { return at(t, r(t)); }
    // Middle of the tube and its half width, also past the mouth where the marbles roll on.
    Point tube(double t) const { return at(t, (r(t) + r(t - 2 * kPi)) / 2); }
    // Half the distance between this turn and the one before, about 0.31 at the mouth. The formula
    // holds for larger angles as well, where it gives the widening track of the marbles.
    double half(double t) const { return (r(t) - r(t - 2 * kPi)) / 2; }
};

// Works out the marbles first, since they decide the scale, then draws the shell in spiral units
// and finally the marbles in picture pixels.
void draw_icon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Spiral sp{std::log(2.6) / (2 * kPi), -0.55};

    // The marbles continue the spiral out of the mouth, each touching the last.
    std::vector<Point> at;
    std::vector<double> rad;
    {
        double t = sp.end + 0.62;
        for (int k = 0; k < 3; ++k) {
            double rr = sp.half(t) * 0.8;
            if (!at.empty()) {
                // Step on until this marble just touches the previous one.
                while (std::hypot(sp.tube(t).x - at.back().x, sp.tube(t).y - at.back().y) < rad.back() + sp.half(t) * 0.8 + 0.02)
                    t += 0.005;
                // Taken again for the angle where the search stopped, because the tube has widened
                // on the way. The search allows for this too and leaves a gap of at least 0.02.
                rr = sp.half(t) * 0.8;
            }
            at.push_back(sp.tube(t));
            rad.push_back(rr);
        }
    }
    // Fit shell and marbles into the picture, leaving room for the shadow.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    auto grow_box = [&](Point p, double r) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    };
    // The outermost turn is enough for the shell's extents, as the inner turns lie within it.
    for (int i = 0; i <= 200; ++i) grow_box(sp.at(sp.end - 2 * kPi * i / 200.0), 0);
    for (std::size_t i = 0; i < at.size(); ++i) grow_box(at[i], rad[i]);
    const double room = canvas.width() - 20.0;
    // The larger side of the box decides, so on the 120 pixel picture the artwork fits in 100
    // pixels without being stretched.
    const double k = room / std::max(x1 - x0, y1 - y0);
    cairo_translate(cr, canvas.width() / 2.0 - k * (x0 + x1) / 2 - 1, canvas.height() / 2.0 - k * (y0 + y1) / 2 - 2);
    cairo_scale(cr, k, k);
    // Line widths are scaled along with everything else, so a stroke meant to be 5 pixels wide is
    // given as 5 * px.
    const double px = 1 / k;  // one picture pixel in spiral units

    // Traces the outermost turn. Both ends lie at the same angle, at radius 0.38 and 1, so closing
    // the path draws the straight edge of the mouth.
    auto body = [&](cairo_t* c) {
        cairo_new_path(c);
        for (int i = 0; i <= 200; ++i) {
            const Point p = sp.at(sp.end - 2 * kPi + 2 * kPi * i / 200.0);
            cairo_line_to(c, p.x, p.y);
        }
        cairo_close_path(c);
    };
    drop_shadow(cr, canvas.width(), canvas.height(),
                [&](cairo_t* c) {
                    body(c);
                    cairo_set_line_width(c, 5 * px);
                    cairo_fill_preserve(c);
                    cairo_stroke(c);
                    for (std::size_t i = 0; i < at.size(); ++i) {
                        cairo_arc(c, at[i].x, at[i].y, rad[i] + 1.5 * px, 0, 2 * kPi);
                        cairo_fill(c);
                    }
                },
                2, 4, 6, {0, 0.03, 0.15, 0.5});

    // Outline, then the pearly body lit from the upper left.
    const Color ink = hex(0x4a1f0c);
    body(cr);
    set_color(cr, ink);
    cairo_set_line_width(cr, 5 * px);
    // The fill that follows covers the inner half of this 5 pixel stroke, leaving 2.5 pixels of
    // outline outside the body.
    cairo_stroke_preserve(cr);
    {
        Pattern g = radial(-0.45, -0.5, 0.05, -0.1, -0.1, 1.15);
        g.stop(0, hex(0xfffaf0)).stop(0.45, hex(0xfde3c2)).stop(1, hex(0xe9a070));
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // Flame stripes across the outer whorl, strongest on the old end and fading to the mouth.
    for (int s = 0; s < 14; ++s) {
        const double t0 = sp.end - 2 * kPi + 0.1 + s * 0.42;
        // The stripes stop 0.9 radians before the mouth. The offsets grow as 0.1 + 0.42 * s and
        // the limit is about 5.38, so the last stripe drawn is s = 12.
        if (t0 > sp.end - 0.9) break;
        cairo_new_path(cr);
        const int n = 18;
        for (int i = 0; i <= n; ++i) {
            const double f = static_cast<double>(i) / n;
            const double t = t0 + 0.2 * std::sin(f * kPi) + f * 0.16;
            // f leads from the inner wall, which is the spiral one turn back, to the outer wall,
            // so a stripe spans the tube whatever its width there.
            const double rr = sp.r(t - 2 * kPi) + (sp.r(t) - sp.r(t - 2 * kPi)) * f;
            const Point p = sp.at(t, rr);
            cairo_line_to(cr, p.x, p.y);
        }
        // Close to 1 for the first stripe and about 0.05 for the last, which takes the alpha from
        // 0.89 down to 0.33 and narrows the line as well.
        const double fade = 1 - (t0 - (sp.end - 2 * kPi)) / (2 * kPi - 0.9);
        set_color(cr, hex(0xc2521c, 0.3 + 0.6 * fade));
        cairo_set_line_width(cr, (3 + 3.5 * fade) * px);
        cairo_stroke(cr);
    }
    // Suture of the inner whorls, spiralling into the centre.
    cairo_new_path(cr);
    for (int i = 0; i <= 300; ++i) {
        // Runs outwards from 3.5 turns before the mouth, radius about 0.035, to one turn before
        // it, where it meets the inner end of the body's outline.
        const double t = sp.end - 2 * kPi - 5 * kPi * (1 - i / 300.0);
        const Point p = sp.at(t);
        cairo_line_to(cr, p.x, p.y);
    }
    set_color(cr, ink.with_alpha(0.9));
    cairo_set_line_width(cr, 2.8 * px);
    cairo_stroke(cr);
    {
        Pattern shade = radial(-0.45, -0.5, 0.4, -0.1, -0.1, 1.15);
        shade.stop(0, {0.45, 0.18, 0.04, 0}).stop(1, {0.45, 0.18, 0.04, 0.45});
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        // Crescent of light hugging the upper left rim.
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double t = sp.end - 2 * kPi + 2.1 + 1.6 * i / 40.0;
            const Point p = sp.at(t, sp.r(t) - 0.09);
            cairo_line_to(cr, p.x, p.y);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 4 * px);
        cairo_stroke(cr);
        ellipse(cr, -0.42, -0.55, 0.42, 0.2);
        Pattern gl = linear(0, -0.8, 0, -0.3);
        gl.stop(0, {1, 1, 1, 0.85}).stop(1, {1, 1, 1, 0});
        cairo_set_source(cr, gl);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Dark mouth the marbles roll out of.
    {
        // The two ends of the body's straight edge. The opening is an ellipse centred between them
        // and turned along that edge; half of it bulges out of the shell, so it is drawn after the
        // clip is lifted.
        const Point outer = sp.at(sp.end), inner = sp.at(sp.end - 2 * kPi);
        const Point m{(outer.x + inner.x) / 2, (outer.y + inner.y) / 2};
        const double len = std::hypot(outer.x - inner.x, outer.y - inner.y) / 2;
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        cairo_rotate(cr, std::atan2(outer.y - inner.y, outer.x - inner.x));
        ellipse(cr, 0, 0, len, len * 0.45);
        Pattern g = radial(0, len * 0.1, 0, 0, 0, len);
        g.stop(0, hex(0x1e0803)).stop(0.65, hex(0x5e2412)).stop(0.9, hex(0xd98a6e)).stop(1, hex(0xfbd0bc));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, ink);
        cairo_set_line_width(cr, 3 * px);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Marbles in picture pixels: the ball helper's rims and glints are sized in pixels.
    cairo_matrix_t m;
    // The old matrix is kept to convert the centres by hand. The radii can simply be multiplied by
    // k because the scale is the same in both directions. The plain matrix stays in force
    // afterwards, which the sparkle's pixel position relies on.
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    const std::array<int, 3> colours = {0, 1, 3};
    // Counts down to 0 with an unsigned index: the test comes before the decrement, so it cannot
    // wrap inside the loop. The marble nearest the mouth is painted last and lies on top.
    for (std::size_t i = at.size(); i-- > 0;) {
        double x = at[i].x, y = at[i].y;
        cairo_matrix_transform_point(&m, &x, &y);
        const double r = rad[i] * k;
        cairo_arc(cr, x, y, r + 1.8, 0, 2 * kPi);
        set_color(cr, hex(0x0d2a5c));
        cairo_fill(cr);
        const BallStyle& s = kBalls[static_cast<std::size_t>(colours[i % colours.size()])];
        glossy_ball(cr, x, y, r, s.color, s.mark);
    }
    sparkle(cr, 22, 24, 8);
}

// ---------------------------------------------------------------- buttons

constexpr int kRound = 92;

// Sets the triangle and the word side by side as one group and paints both in one symbol, so they
// share shadow, outline and shading.
void draw_play(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Color base = hex(0x3cb043);
    const auto [fx, fy, fw, fh] = pill_face(canvas, base);

    // Triangle and word centred together on the face.
    const char* word = "Play";
    const double size = 38;
    cairo_save(cr);
    set_font(cr, size);
    cairo_text_extents_t e, cap;
    cairo_text_extents(cr, word, &e);
    // The height of a capital is used for the vertical placement, because the descender of the "y"
    // would push the word upwards.
    cairo_text_extents(cr, "H", &cap);
    cairo_restore(cr);
    const double tri_w = 28, tri_h = 32, gap = 12;
    const double group = tri_w + gap + e.width;
    const double left = fx + (fw - group) / 2;
    const double cy = fy + fh / 2 + 0.5;
    // The ink of the first letter does not start at the text's origin; taking off its bearing
    // makes the visible gap exactly 12, in keeping with the ink width used for the group.
    const double tx = left + tri_w + gap - e.x_bearing;
    const double ty = cy - cap.y_bearing / 2;
    sticker(
        canvas,
        [&](cairo_t* c, double grow) {
            cairo_new_path(c);
            // The left corners are pulled in by 3 because the 6 pixel stroke with round joins adds
            // 3 back, which rounds them.
            cairo_move_to(c, left + 3, cy - tri_h / 2 + 3);
            cairo_line_to(c, left + tri_w, cy);
            cairo_line_to(c, left + 3, cy + tri_h / 2 - 3);
            cairo_close_path(c);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(c, 6 + 2 * grow);
            cairo_stroke_preserve(c);
            cairo_fill(c);
            set_font(c, size);
            cairo_move_to(c, tx, ty);
            cairo_text_path(c, word);
            fill_grow(c, grow);
        },
        base.darker(0.65), 6, cy - tri_h / 2, cy + tri_h / 2);
}

// Coordinates are meant for a face of radius 34 and scaled by s to the real one; the 92 pixel
// button's face of 33 gives about 0.97. The cup, stem and foot form one symmetric outline.
void trophy(cairo_t* c, const RoundFace& f, double grow) {
    const double s = f.r / 34;
    auto P = [&](double dx, double dy) { return Point{f.cx + dx * s, f.cy + dy * s}; };
    cairo_save(c);
    // Handles first, as thick arcs either side of the cup.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(c);
        const Point h = P(side * 13, -9);
        // The middle angle of the arc: pi on the left and 0 on the right, so both handles curve
        // away from the cup. They span a little over half a circle, which tucks their ends behind
        // it.
        const double mid = side < 0 ? kPi : 0;
        cairo_arc(c, h.x, h.y, 7.5 * s, mid - kPi * 0.55, mid + kPi * 0.55);
        stroke_grow(c, 4.5 * s, grow);
    }
    cairo_new_path(c);
    const Point tl = P(-15, -19), tr = P(15, -19);
    cairo_move_to(c, tl.x, tl.y);
    cairo_line_to(c, tr.x, tr.y);
    const Point b1 = P(15, -2), b2 = P(5, 6), b3 = P(3, 8);
    cairo_curve_to(c, tr.x, tr.y + 10 * s, b1.x, b1.y, b2.x, b2.y);
    cairo_line_to(c, b3.x, b3.y);
    const Point st = P(3, 13), sb = P(-3, 13);
    cairo_line_to(c, st.x, st.y);
    const Point fr = P(10, 15), fr2 = P(11, 21), fl2 = P(-11, 21), fl = P(-10, 15);
    cairo_line_to(c, fr.x, fr.y);
    cairo_line_to(c, fr2.x, fr2.y);
    cairo_line_to(c, fl2.x, fl2.y);
    cairo_line_to(c, fl.x, fl.y);
    cairo_line_to(c, sb.x, sb.y);
    const Point c3 = P(-3, 8), c2 = P(-5, 6), c1 = P(-15, -2);
    cairo_line_to(c, c3.x, c3.y);
    cairo_line_to(c, c2.x, c2.y);
    cairo_curve_to(c, c1.x, c1.y, tl.x, tl.y + 10 * s, tl.x, tl.y);
    cairo_close_path(c);
    // The basic 2 * s rounds out the shape a little even when grow is 0; the rest is the
    // enlargement for the outline.
    cairo_set_line_width(c, 2 * s + 2 * grow);
    cairo_stroke_preserve(c);
    cairo_fill(c);
    cairo_restore(c);
}

void draw_rank(Canvas& canvas) {
    const Color base = hex(0xf2b01e);
    const RoundFace f = round_button(canvas, base);
    sticker(canvas, [&](cairo_t* c, double grow) { trophy(c, f, grow); }, base.darker(0.62), 5, f.cy - f.r * 0.6,
            f.cy + f.r * 0.65);
    // Gold star on the cup, so it reads as a prize at a glance.
    cairo_t* cr = canvas.cr();
    const double s = f.r / 34;
    // Painted straight onto the finished symbol, in darker shades of the button's own colour,
    // because sticker would have made it white.
    star(cr, f.cx, f.cy - 8 * s, 6.5 * s, 2.8 * s);
    set_color(cr, base.darker(0.1));
    cairo_fill_preserve(cr);
    set_color(cr, base.darker(0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void speaker(cairo_t* c, const RoundFace& f, double grow) {
    const double s = f.r / 34;
    // The speaker is set left of the middle to make room for its waves; their common centre, 6
    // units to the right of x, falls back on the face's centre.
    const double x = f.cx - 6 * s, y = f.cy;
    cairo_new_path(c);
    cairo_move_to(c, x - 15 * s, y - 7 * s);
    cairo_line_to(c, x - 6 * s, y - 7 * s);
    cairo_line_to(c, x + 5 * s, y - 16 * s);
    cairo_line_to(c, x + 5 * s, y + 16 * s);
    cairo_line_to(c, x - 6 * s, y + 7 * s);
    cairo_line_to(c, x - 15 * s, y + 7 * s);
    cairo_close_path(c);
    cairo_set_line_width(c, 3 * s + 2 * grow);
    cairo_stroke_preserve(c);
    cairo_fill(c);
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(c);
        cairo_arc(c, x + 6 * s, y, (10 + 8 * k) * s, -kPi * 0.3, kPi * 0.3);
        stroke_grow(c, 4.5 * s, grow);
    }
}

void draw_sound_on(Canvas& canvas) {
    const Color base = hex(0x2a86e0);
    const RoundFace f = round_button(canvas, base);
    sticker(canvas, [&](cairo_t* c, double grow) { speaker(c, f, grow); }, base.darker(0.65), 5, f.cy - f.r * 0.5,
            f.cy + f.r * 0.5);
}

void draw_sound_x(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Lies over the sound waves of the button underneath, leaving the speaker in view.
    const double cx = canvas.width() / 2.0 + 17, cy = canvas.height() / 2.0 - 2;
    // On a 92 pixel picture the cross is centred at (63, 44), level with the face that
    // round_button returns. With the 18 pixel stroke it covers x 44.5 to 81.5.
    const double arm = 9.5;
    auto cross = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, cx - arm, cy - arm);
        cairo_line_to(c, cx + arm, cy + arm);
        cairo_move_to(c, cx + arm, cy - arm);
        cairo_line_to(c, cx - arm, cy + arm);
    };
    // Set once for the strokes made on this canvas, so the bars have round ends in the dark, white
    // and red passes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drop_shadow(cr, canvas.width(), canvas.height(),
                [&](cairo_t* c) {
                    cross(c);
                    cairo_set_line_width(c, 18);
                    cairo_stroke(c);
                },
                0, 2.5, 3, {0, 0, 0, 0.45});
    cross(cr);
    set_color(cr, hex(0x5a0a0a));
    // The widths 18, 15.5 and 9 nest around one line: a dark rim of 1.25 pixels, a white band of
    // 3.25 and a red core. The cross is rebuilt in between because cairo_stroke clears the path.
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    cross(cr);
    set_color(cr, hex(0xffffff));
    cairo_set_line_width(cr, 15.5);
    cairo_stroke(cr);
    cross(cr);
    {
        Pattern g = linear(0, cy - arm, 0, cy + arm);
        g.stop(0, hex(0xff6a5a)).stop(0.5, hex(0xe53935)).stop(1, hex(0xb71c1c));
        cairo_set_source(cr, g);
    }
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Thin gloss along the upper side of each bar.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - arm + 0.5, cy - arm - 2);
    cairo_line_to(cr, cx - 2, cy - 4.5);
    cairo_move_to(cr, cx + arm - 0.5, cy - arm - 2);
    cairo_line_to(cr, cx + 2, cy - 4.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// One person, head and shoulders, standing at (x, y) at size k.
void person(cairo_t* c, double x, double y, double k, double grow) {
    // Head and shoulders are two shapes with a gap of 2 * k between them. The button's outline
    // adds 2.5 pixels to both, which closes the gap, so it shows as a dark line at the neck.
    cairo_new_path(c);
    cairo_arc(c, x, y - 9 * k, 6.5 * k, 0, 2 * kPi);
    fill_grow(c, grow);
    cairo_new_path(c);
    cairo_move_to(c, x - 12.5 * k, y + 14 * k);
    cairo_curve_to(c, x - 12.5 * k, y + 2 * k, x - 7 * k, y - 0.5 * k, x, y - 0.5 * k);
    cairo_curve_to(c, x + 7 * k, y - 0.5 * k, x + 12.5 * k, y + 2 * k, x + 12.5 * k, y + 14 * k);
    cairo_close_path(c);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    fill_grow(c, grow);
}

// The players' community: two friends behind, one in front.
void friends_behind(cairo_t* c, const RoundFace& f, double grow) {
    // In face units the two stand 15 to either side and reach 10.6 around their centres, so they
    // do not meet. The front figure reaches 13.75 and overlaps about 9.4 of each.
    const double s = f.r / 34;
    for (const double side : {-1.0, 1.0}) person(c, f.cx + side * 15 * s, f.cy - 4 * s, 0.85 * s, grow);
}

void friend_in_front(cairo_t* c, const RoundFace& f, double grow) {
    const double s = f.r / 34;
    person(c, f.cx, f.cy + 1 * s, 1.1 * s, grow);
}

void draw_social(Canvas& canvas) {
    const Color base = hex(0x8e44c9);
    const RoundFace f = round_button(canvas, base);
    // The front figure's own outline parts it from the two behind.
    for (const SymbolPaint& paint : {SymbolPaint([&](cairo_t* c, double grow) { friends_behind(c, f, grow); }),
                                     SymbolPaint([&](cairo_t* c, double grow) { friend_in_front(c, f, grow); })}) {
        // Two full passes of sticker, so the front figure's shadow and outline fall on the
        // finished pair behind. Both use the same gradient span, which keeps their shading alike.
        sticker(canvas, paint, base.darker(0.65), 5, f.cy - f.r * 0.5, f.cy + f.r * 0.5);
    }
}

// The scene is registered as a page picture because it draws at negative coordinates; the pieces
// below start at (0, 0) of their own picture.
const RegisterPageArt r_background("menu/background.png", draw_background);
const Register r_title("menu/title.png", kTitleW, kTitleH, draw_title);
const Register r_icon("menu/icon.png", 120, 120, draw_icon);
const Register r_play("menu/play.png", 240, 96, draw_play);
const Register r_rank("menu/rank.png", kRound, kRound, draw_rank);
const Register r_sound_on("menu/sound_on.png", kRound, kRound, draw_sound_on);
// Has the size of the sound button, so that laid over it corner to corner the cross lands on the
// waves.
const Register r_sound_x("menu/sound_x.png", kRound, kRound, draw_sound_x);
const Register r_social("menu/social.png", kRound, kRound, draw_social);

}  // namespace
}  // namespace gen
