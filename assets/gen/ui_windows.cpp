// windows/*.png: the level-complete, game-over and pause windows: a wooden frame around a sand
// panel, plank signs for the titles, stars, labels, digit slots and buttons.
#include "registry.h"
#include "widgets.h"
#include "widgets_game.h"
#include "widgets_windows.h"

#include <cmath>
#include <string>

namespace gen {

// Paints the separate pieces of the level-complete, game-over and pause windows. The registration
// objects at the end tie each file name and size to a painter, and the painter gets a canvas of
// that size. Most painters take their measures from the canvas, which lets one of them serve two
// sizes, as the star and the digit slot do. Panel and title signs share the plank, grain and bolt
// helpers, while the buttons share one routine that sets icon and label as a group. The cairo
// context carries its path, clip and dash from call to call, so helpers rely on being entered with
// no path left open.
const Color kWood = hex(0x9a6431);
const Color kWoodDark = hex(0x4a2a12);
const Color kSand = hex(0xf4e4c1);
const Color kInk = hex(0x6b3f1a);

// Strews wavy lines and a few knots over a rectangle, with along_x giving the direction of the
// grain. It sets no clip, and lines and knots can stray over the edge, so the caller has to clip
// first, as plank does.
void wood_grain(cairo_t* cr, Rng& rng, double x, double y, double w, double h, bool along_x) {
    const double across = along_x ? h : w;
    // One line for about every 3.5 units across the grain: a sign 70 units high gets 20. A strip
    // thinner than 3.5 gets none, and the loop that divides by this count does not run.
    const int lines = static_cast<int>(across / 3.5);
    for (int i = 0; i < lines; ++i) {
        // The jitter stays within each line's own share of the width, so lines are uneven but
        // remain spread over the whole board.
        const double t = (i + rng.uniform(0.1, 0.9)) / lines;
        const double phase = rng.uniform(0, 6.28);
        const double amp = rng.uniform(0.4, 1.6);
        cairo_new_path(cr);
        const double len = along_x ? w : h;
        for (double s = 0; s <= len; s += 4) {
            // A slow sine bends the line by 1.6 units at most. One full wave takes about 2 * pi *
            // 23 = 145 units.
            const double off = t * across + amp * std::sin(s / 23.0 + phase);
            if (along_x) cairo_line_to(cr, x + s, y + off);
            else cairo_line_to(cr, x + off, y + s);
        }
        const bool dark = rng.uniform() < 0.65;
        // Roughly two lines in three are dark and the rest light, all nearly transparent, so the
        // board's own shading still shows through.
        cairo_set_source_rgba(cr, dark ? 0.18 : 1, dark ? 0.09 : 0.9, dark ? 0.02 : 0.7, rng.uniform(0.08, 0.2));
        cairo_set_line_width(cr, rng.uniform(0.6, 1.4));
        cairo_stroke(cr);
    }
    // A knot now and then.
    for (int k = 0; k < static_cast<int>(w * h / 9000) + 1; ++k) {
        // There is one knot, plus one more for each full 9000 square units: a plank of 344 x 70
        // has 24080 and gets 3. Knots keep away from the board's edges.
        const double kx = x + rng.uniform(0.1, 0.9) * w, ky = y + rng.uniform(0.2, 0.8) * h;
        for (int ring = 3; ring >= 1; --ring) {
            // Three rings, twice as long along the grain as across it, the outermost 9.6 by 4.8 in
            // radius.
            ellipse(cr, kx, ky, ring * (along_x ? 3.2 : 1.6), ring * (along_x ? 1.6 : 3.2));
            cairo_set_source_rgba(cr, 0.2, 0.1, 0.03, 0.12);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
}

void ink_text(Canvas& c, std::string_view text, double max_size, double outline) {
    TextStyle st;
    // The size is fitted to the canvas width less 12, which leaves 6 units on each side for the
    // outline. max_size is the upper limit, so short words do not grow to fill the canvas.
    st.size = fit_font_size(c.cr(), text, c.width() - 12, max_size);
    st.fill = kInk;
    st.outline = {1, 0.97, 0.88, 0.9};
    st.outline_width = outline;
    st.shadow = {0.3, 0.15, 0, 0.25};
    st.shadow_dy = 1.5;
    st.shadow_blur = 1;
    outlined_text(c.cr(), c.width(), c.height(), text, c.width() / 2.0, c.height() / 2.0, st);
}

void brass_bolt(cairo_t* cr, double cx, double cy, double r) {
    {
        // The bright centre is moved up and to the left of the bolt, so its light comes from the
        // upper left.
        Pattern g = radial(cx - r * 0.35, cy - r * 0.35, 0, cx, cy, r);
        g.stop(0, hex(0xfff2b0)).stop(0.45, hex(0xd9a838)).stop(1, hex(0x7a5210));
        // cairo_arc draws a line from any current point to its start, so this must be called with
        // an empty path.
        cairo_arc(cr, cx, cy, r, 0, 2 * 3.14159265);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x4a3006));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // A short slanted stroke across the middle is the screw slot.
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.2);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.2);
    cairo_set_source_rgba(cr, 0.3, 0.2, 0.02, 0.7);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// A plank with rounded ends, grain, a lit top edge and a dark rim.
void plank(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double radius, const Color& base) {
    // The whole shape is filled dark first. The face goes on top 2 units smaller on each side, and
    // what stays visible is the rim.
    rounded_rect(cr, x, y, w, h, radius);
    set_color(cr, base.darker(0.55));
    cairo_fill(cr);
    // The clip holds the gradients and the grain inside the rounded face. Saving the state first
    // is the way to get rid of the clip again.
    cairo_save(cr);
    rounded_rect(cr, x + 2, y + 2, w - 4, h - 4, radius - 1.5);
    cairo_clip(cr);
    Pattern g = linear(0, y, 0, y + h);
    g.stop(0, base.lighter(0.22)).stop(0.45, base).stop(1, base.darker(0.25));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    wood_grain(cr, rng, x, y, w, h, true);
    // Laid over the grain so that the wood lines are lit too: the light fades out within the top
    // 12 percent, and shade gathers in the bottom 15.
    Pattern lip = linear(0, y, 0, y + h);
    lip.stop(0, {1, 0.95, 0.8, 0.45}).stop(0.12, {1, 1, 1, 0}).stop(0.85, {0, 0, 0, 0}).stop(1, {0, 0, 0, 0.35});
    cairo_set_source(cr, lip);
    cairo_paint(cr);
    // Without this, everything the caller draws next would be cut off at the plank's outline.
    cairo_restore(cr);
}

namespace {

// Used both for the drawing and for the registered size. draw_panel measures from these constants
// and not from the canvas, so the two must stay equal.
constexpr int kPanelW = 400;
constexpr int kPanelH = 440;

void draw_panel(Canvas& c) {
    cairo_t* cr = c.cr();
    // The frame is 376 x 414 and ends at y 424, which leaves 16 units below it for a shadow moved
    // down by 6 and blurred by 8.
    const double x = 12, y = 10, w = kPanelW - 24, h = kPanelH - 26, r = 30;
    drop_shadow(cr, c.width(), c.height(), [&](cairo_t* k) { rounded_rect(k, x, y, w, h, r); cairo_fill(k); }, 0, 6,
                8, {0, 0, 0, 0.55});
    Rng rng(41);
    plank(cr, rng, x, y, w, h, r, kWood);
    // The frame's mitred boards: light seams from the corners.
    const double in = 26;
    cairo_set_line_width(cr, 1.2);
    // Each seam runs from 6 units inside a frame corner to 26 units inside, where the sand panel's
    // square corner would be.
    for (auto [ax, ay, bx, by] : {std::array<double, 4>{x + 6, y + 6, x + in, y + in},
                                  std::array<double, 4>{x + w - 6, y + 6, x + w - in, y + in},
                                  std::array<double, 4>{x + 6, y + h - 6, x + in, y + h - in},
                                  std::array<double, 4>{x + w - 6, y + h - 6, x + w - in, y + h - in}}) {
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.03, 0.45);
        cairo_stroke(cr);
    }
    // Sand panel sunk into the frame.
    const double px = x + in, py = y + in, pw = w - 2 * in, ph = h - 2 * in, pr = 16;
    // A dark shape 3 units larger on every side goes under the sand and remains as the edge of the
    // recess.
    rounded_rect(cr, px - 3, py - 3, pw + 6, ph + 6, pr + 3);
    set_color(cr, kWoodDark);
    cairo_fill(cr);
    cairo_save(cr);
    rounded_rect(cr, px, py, pw, ph, pr);
    cairo_clip(cr);
    // The inner circle sits higher than the outer one, which puts the brightest sand a little
    // above the middle.
    Pattern sand = radial(px + pw / 2, py + ph * 0.4, 10, px + pw / 2, py + ph * 0.5, ph * 0.75);
    sand.stop(0, kSand.lighter(0.35)).stop(0.6, kSand).stop(1, kSand.darker(0.14));
    cairo_set_source(cr, sand);
    cairo_paint(cr);
    // Grains of sand and a few tiny shells.
    for (int i = 0; i < 420; ++i) {
        // Continues with the generator the plank has used, so a change to the wood grain also
        // moves every grain of sand.
        const double gx = px + rng.uniform() * pw, gy = py + rng.uniform() * ph;
        cairo_arc(cr, gx, gy, rng.uniform(0.4, 1.1), 0, 6.2832);
        const bool dark = rng.uniform() < 0.7;
        cairo_set_source_rgba(cr, dark ? 0.55 : 1, dark ? 0.4 : 1, dark ? 0.2 : 0.95, rng.uniform(0.15, 0.35));
        cairo_fill(cr);
    }
    // Inner shadow where the frame overhangs the panel.
    for (int i = 0; i < 10; ++i) {
        // Ten faint outlines creep inwards and add up to a soft shade. By the last step the top
        // edge has moved 9.9 units, the sides 7.2 and the bottom only 9 * 1.4 - 9.9 = 2.7, so the
        // shade is deepest under the top board.
        rounded_rect(cr, px + i * 0.8, py + i * 1.1, pw - i * 1.6, ph - i * 1.4, pr);
        cairo_set_source_rgba(cr, 0.25, 0.13, 0.03, 0.05);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The bolts sit on the frame, outside the clipped sand, so the clip has to go before they are
    // drawn.
    cairo_restore(cr);
    // Placed 17 units in with a radius of 6, a bolt covers 11 to 23 and stays on the frame's 26
    // unit board.
    for (auto [bx, by] : {std::array<double, 2>{x + 17, y + 17}, std::array<double, 2>{x + w - 17, y + 17},
                          std::array<double, 2>{x + 17, y + h - 17}, std::array<double, 2>{x + w - 17, y + h - 17}}) {
        brass_bolt(cr, bx, by, 6);
    }
}

// A single even colour with no edges, so the small 8 x 8 picture can be stretched to any size and
// look the same.
void dim(Canvas& c) {
    cairo_set_source_rgba(c.cr(), 0.02, 0.09, 0.16, 0.62);
    cairo_paint(c.cr());
}

// Title on a plank sign held by two ropes.
void title_sign(Canvas& c, std::string_view text, const CandyStyle& style, std::uint64_t seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The board begins 20 units down, which leaves room for the ropes above, and 14 units remain
    // below it for the shadow.
    const double x = 18, y = 20, pw = w - 36, ph = h - 34;
    for (double rx : {x + 34, x + pw - 34}) {
        // Each rope is a V whose point reaches 8 units into the board. The board is painted
        // afterwards and hides that end.
        cairo_move_to(cr, rx - 10, 0);
        cairo_line_to(cr, rx, y + 8);
        cairo_line_to(cr, rx + 10, 0);
        set_color(cr, hex(0x5b3a17));
        cairo_set_line_width(cr, 5);
        // The dark stroke keeps its path, and a narrower dashed one in a light colour follows it,
        // so the rope looks twisted with dark edges.
        cairo_stroke_preserve(cr);
        set_color(cr, hex(0xd8b27a));
        cairo_set_line_width(cr, 3);
        const double d[] = {3, 2};
        cairo_set_dash(cr, d, 2, 0);
        cairo_stroke(cr);
        // The dash pattern stays set on the context. Left on, it would break up the grain lines
        // and rims drawn after this.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    drop_shadow(cr, c.width(), c.height(), [&](cairo_t* k) { rounded_rect(k, x, y, pw, ph, 18); cairo_fill(k); }, 0,
                4, 5, {0, 0, 0, 0.5});
    Rng rng(seed);
    plank(cr, rng, x, y, pw, ph, 18, kWood.lighter(0.08));
    // The bolts share the ropes' x positions, so they appear to pin them to the board.
    for (double bx : {x + 34, x + pw - 34}) brass_bolt(cr, bx, y + 11, 4.5);
    // The text is centred on the board, slightly low to clear the bolts. Its width limit is the
    // board less 40: on the 300 wide canvas that is 264 - 40 = 224.
    candy_text(c, text, w / 2, y + ph / 2 + 3, pw - 40, 40, style);
}

// The three titles differ in words, colours and seed, and the seed gives each board its own grain.
void title_complete(Canvas& c) {
    title_sign(c, "Level Complete!", {hex(0xfff3a0), hex(0xf6a01a), hex(0x5a2a06)}, 7);
}
void title_over(Canvas& c) { title_sign(c, "Game Over", {hex(0xffc2a8), hex(0xe53935), hex(0x4a0d0d)}, 8); }
void title_pause(Canvas& c) { title_sign(c, "Paused", {hex(0xc9f3ff), hex(0x1e88e5), hex(0x0b2c55)}, 9); }

void gold_star(Canvas& c) {
    cairo_t* cr = c.cr();
    // Nearly all sizes follow from the canvas width, so one painter serves both stars: 66 gives an
    // outer radius of about 29 and 86 about 38. Only the rim of 3 units and the shadow stay fixed.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 1, R = c.width() * 0.44;
    drop_shadow(cr, c.width(), c.height(), [&](cairo_t* k) { star(k, cx, cy, R, R * 0.5); cairo_fill(k); }, 0, 3, 3,
                {0.25, 0.1, 0, 0.55});
    star(cr, cx, cy, R, R * 0.5);
    set_color(cr, hex(0x7a3d00));
    cairo_fill(cr);
    // The smaller gold star covers all but the edge of the brown one, which is left as the
    // outline.
    star(cr, cx, cy, R - 3, (R - 3) * 0.5);
    Pattern g = radial(cx - R * 0.2, cy - R * 0.35, 1, cx, cy, R);
    g.stop(0, hex(0xfffbd0)).stop(0.35, hex(0xffd42a)).stop(1, hex(0xe88a00));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Facets: a lighter half on each arm.
    for (int i = 0; i < 5; ++i) {
        // The tips are 72 degrees apart, starting straight up, and b is the notch 36 degrees
        // further on. Centre, tip and notch make one half of an arm. The factor 0.5 must match the
        // inner radius given to star, or the facets would miss the notches.
        const double a = -3.14159265 / 2 + i * 2 * 3.14159265 / 5;
        const double b = a + 3.14159265 / 5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + (R - 3) * std::cos(a), cy + (R - 3) * std::sin(a));
        cairo_line_to(cr, cx + (R - 3) * 0.5 * std::cos(b), cy + (R - 3) * 0.5 * std::sin(b));
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.28);
        cairo_fill(cr);
    }
    cairo_save(cr);
    // Clipping to the star keeps the oval gloss from spilling between the arms.
    star(cr, cx, cy, R - 3, (R - 3) * 0.5);
    cairo_clip(cr);
    ellipse(cr, cx - R * 0.15, cy - R * 0.45, R * 0.45, R * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn once the clip is gone, so the sparkle may stick out past the star's edge.
    sparkle_path(cr, cx + R * 0.55, cy - R * 0.6, R * 0.22, 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

// The three labels share a top size of 26 and an outline of 4, so they match unless a text is too
// wide for its canvas.
void label_score(Canvas& c) { ink_text(c, "Score", 26, 4); }
void label_best(Canvas& c) { ink_text(c, "Best", 26, 4); }
void label_highscore(Canvas& c) { ink_text(c, "High Score", 26, 4); }

// A slot sunk into the sand, where the digits stand.
void field(Canvas& c) {
    cairo_t* cr = c.cr();
    const double x = 4, y = 4, w = c.width() - 8, h = c.height() - 8, r = h / 2.6;
    // The pale shape lies 1.5 units lower than the slot, and the dark one on top is 1.5 shorter.
    // That leaves a light sliver 3 units high along the bottom, like a lit lower lip.
    rounded_rect(cr, x, y + 1.5, w, h, r);
    cairo_set_source_rgba(cr, 1, 1, 0.95, 0.7);
    cairo_fill(cr);
    rounded_rect(cr, x, y, w, h - 1.5, r);
    Pattern g = linear(0, y, 0, y + h);
    g.stop(0, hex(0x2a170a)).stop(1, hex(0x5a3519));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_save(cr);
    // The fill used up the path, so the slot's shape is made again for the clip.
    rounded_rect(cr, x, y, w, h - 1.5, r);
    cairo_clip(cr);
    // Six faint strokes, each 1.2 units lower than the last, overlap under the top edge and darken
    // it, so the slot looks sunk.
    for (int i = 0; i < 6; ++i) {
        rounded_rect(cr, x - 2, y - 2 + i * 1.2, w + 4, h, r);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Icons for the button faces, painted in the current source.
enum class Icon { Next, Back, Play, Menu, Retry };

// Only adds the icon's outline around cx, cy and leaves it on the context, so the caller can both
// stroke and fill it. s sets the scale, and the shapes reach about 0.6 s from the centre.
void icon_path(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    switch (icon) {
        case Icon::Play:
            cairo_move_to(cr, cx - s * 0.45, cy - s * 0.6);
            cairo_line_to(cr, cx + s * 0.6, cy);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.6);
            cairo_close_path(cr);
            break;
        case Icon::Next:
        case Icon::Back: {
            // One arrow serves both ways: the sign mirrors every x offset, and for Back the head
            // points left.
            const double d = icon == Icon::Next ? 1 : -1;
            cairo_move_to(cr, cx - d * s * 0.6, cy - s * 0.22);
            cairo_line_to(cr, cx + d * s * 0.05, cy - s * 0.22);
            cairo_line_to(cr, cx + d * s * 0.05, cy - s * 0.6);
            cairo_line_to(cr, cx + d * s * 0.65, cy);
            cairo_line_to(cr, cx + d * s * 0.05, cy + s * 0.6);
            cairo_line_to(cr, cx + d * s * 0.05, cy + s * 0.22);
            cairo_line_to(cr, cx - d * s * 0.6, cy + s * 0.22);
            cairo_close_path(cr);
            break;
        }
        case Icon::Retry: {
            // A ring turning clockwise, open at the top, its arrowhead crossing the gap.
            const double r = s * 0.46, w = s * 0.3;
            // The ring leaves out half a radian on each side of the top. As y points down, growing
            // angles run clockwise.
            const double from = -M_PI / 2 + 0.5, to = 1.5 * M_PI - 0.5;
            // Starts the ring as a separate piece, so that no line is drawn to it from an earlier
            // point.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r + w / 2, from, to);
            // The inner edge runs back the other way, so closing the path gives one band of width
            // w instead of two circles.
            cairo_arc_negative(cr, cx, cy, r - w / 2, to, from);
            cairo_close_path(cr);
            const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
            const double tx = -std::sin(to), ty = std::cos(to);  // the way round
            const double nx = std::cos(to), ny = std::sin(to);   // outwards
            // The head extends 1.05 w to each side of the ring's middle line, while the band
            // covers only 0.5 w, so the barbs stand out.
            const double half = w * 1.05, reach = s * 0.4;
            cairo_move_to(cr, ex + nx * half, ey + ny * half);
            // The tip lies ahead along the tangent at the ring's end, which makes the arrow point
            // onwards into the gap.
            cairo_line_to(cr, ex + tx * reach, ey + ty * reach);
            cairo_line_to(cr, ex - nx * half, ey - ny * half);
            cairo_close_path(cr);
            break;
        }
        case Icon::Menu:
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 2; ++col) {
                    // Squares of 0.52 s at steps of 0.64 s leave gaps of 0.12 s. The block runs
                    // from -0.58 s to -0.58 + 0.64 + 0.52 = 0.58 s, so it is centred.
                    rounded_rect(cr, cx - s * 0.58 + col * s * 0.64, cy - s * 0.58 + row * s * 0.64, s * 0.52, s * 0.52,
                                 s * 0.12);
                }
            }
            break;
    }
}

// `label_size` is the largest the label may be; buttons that stand side by side share one.
void icon_button(Canvas& c, const Color& base, Icon icon, std::string_view text, double label_size = 30) {
    cairo_t* cr = c.cr();
    // The pill comes first, and the rectangle of its face is the base for all the measures below.
    const auto [fx, fy, fw, fh] = pill_face(c, base);
    const double s = fh * 0.42;
    const double gap = 12;
    // The label may use what is left of the face after a margin of 16 on each side, 1.3 s for the
    // icon and the gap.
    const TextStyle st = pill_label_style(cr, text, fw - 2 * 16 - s * 1.3 - gap, label_size, base);
    // The chosen size has to be set before the text is measured, or the width would belong to
    // another font size.
    set_font(cr, st.size);
    const double tw = text_width(cr, text);
    // Icon, gap and label are centred as one group. With s = 30 and a text width of 80 the group
    // is 39 + 12 + 80 = 131 wide, the icon's centre is 19.5 from its left end and the label's 91.
    const double total = s * 1.3 + gap + tw;
    const double left = fx + fw / 2 - total / 2;
    const double icx = left + s * 0.65;
    const double tcx = left + s * 1.3 + gap + tw / 2;
    const double cy = fy + fh / 2 + 0.5;
    icon_path(cr, icon, icx, cy, s);
    set_color(cr, base.darker(0.65));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark line is stroked first, and the white fill then covers its inner half, so 2.5 units
    // show around the icon.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    outlined_text(cr, c.width(), c.height(), text, tcx, cy, st);
}

void button_next(Canvas& c) { icon_button(c, hex(0x43a047), Icon::Next, "Next"); }
// Back and Retry stand side by side on the game-over window.
constexpr double kPairLabel = 24;
// Back and Retry pass the same lower limit for their labels, so the pair reads alike where the
// default of 30 would let the shorter word grow bigger.
void button_back(Canvas& c) { icon_button(c, hex(0xf08a1c), Icon::Back, "Back", kPairLabel); }
void button_resume(Canvas& c) { icon_button(c, hex(0x43a047), Icon::Play, "Resume"); }
void button_menu(Canvas& c) { icon_button(c, hex(0x2a86e0), Icon::Menu, "Menu"); }
void button_retry(Canvas& c) { icon_button(c, hex(0x43a047), Icon::Retry, "Retry", kPairLabel); }

// A ball half sunk in a hole, bubbles rising: the picture of a lost level.
void sunk(Canvas& c) {
    cairo_t* cr = c.cr();
    // The hole's centre is below the middle of the picture, which leaves space for the ball and
    // the bubbles.
    const double cx = c.width() / 2.0, cy = c.height() * 0.62;
    {
        // The shading ends fully clear, so the hole's left and right ends melt into whatever lies
        // behind.
        Pattern rim = radial(cx, cy, 10, cx, cy, 58);
        rim.stop(0, hex(0x0a0604)).stop(0.55, hex(0x24160c)).stop(0.8, hex(0x6b4a2a)).stop(1, hex(0xc9a57a, 0));
        ellipse(cr, cx, cy, 62, 22);
        cairo_set_source(cr, rim);
        cairo_fill(cr);
    }
    cairo_save(cr);
    // The ball is painted twice in the same place under two clips. This one covers what rises
    // above the hole's middle line, the next one what shows inside the opening.
    cairo_rectangle(cr, 0, 0, c.width(), cy);
    ellipse(cr, cx, cy, 40, 13);
    // With the even-odd rule an area covered by both shapes counts as outside, so the part of the
    // opening above the middle line is left to the second pass. For this the ellipse must be added
    // to the rectangle's path and not replace it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    game_ball(cr, cx, cy - 6, 19, 0);
    // Restoring brings back the normal fill rule along with the clip.
    cairo_restore(cr);
    cairo_save(cr);
    ellipse(cr, cx, cy, 40, 13);
    cairo_clip(cr);
    game_ball(cr, cx, cy - 6, 19, 0);
    // Inside the opening the ball darkens from a light shade at the back to solid at the front
    // edge, where its lower end vanishes. Ball and opening both end at cy + 13.
    Pattern fade = linear(0, cy - 13, 0, cy + 13);
    fade.stop(0, {0.04, 0.02, 0.01, 0.2}).stop(1, {0.04, 0.02, 0.01, 1});
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_restore(cr);
    Rng rng(77);
    for (int i = 0; i < 6; ++i) {
        // Bubbles stay within 44 units of the middle and at least 22 above the hole's centre. On
        // the 96 high canvas their centres lie between y 8 and about 37.
        const double bx = cx + rng.uniform(-44, 44), by = rng.uniform(8, cy - 22), br = rng.uniform(2, 5);
        cairo_arc(cr, bx, by, br, 0, 6.2832);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.3, 0.5, 0.65, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // A small white dot up and to the left gives each bubble its glint.
        cairo_arc(cr, bx - br * 0.35, by - br * 0.35, br * 0.3, 0, 6.2832);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

// Six balls of the palette resting in a groove of the sand: the pause window's still life.
void ball_row(Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height(), w = c.width();
    // Radius and groove follow the canvas height: 48 gives a radius of about 16 with the centres
    // at y 26.
    const double r = h * 0.34;
    const double gy = h * 0.55;
    rounded_rect(cr, 6, gy - r - 3, w - 12, 2 * r + 6, r + 3);
    Pattern groove = linear(0, gy - r, 0, gy + r);
    groove.stop(0, kSand.darker(0.35)).stop(1, kSand.darker(0.12));
    cairo_set_source(cr, groove);
    cairo_fill(cr);
    const int n = static_cast<int>(kBalls.size());
    // Spreads the balls evenly so that the first and last each end 12 units from the canvas edge.
    // The division needs a palette of at least two balls. On a 270 wide canvas six balls stand
    // about 43 apart.
    const double step = (w - 24 - 2 * r) / (n - 1);
    for (int i = 0; i < n; ++i) {
        const double bx = 12 + r + i * step;
        // The shadow is drawn before its ball, so only the part below the ball's lower edge can be
        // seen.
        ellipse(cr, bx, gy + r * 0.8, r * 0.9, r * 0.3);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.25);
        cairo_fill(cr);
        glossy_ball(cr, bx, gy, r, kBalls[static_cast<size_t>(i)].color, kBalls[static_cast<size_t>(i)].mark);
    }
}

// Next, Resume and Menu share this size, while the paired buttons have only the height in common
// with them.
constexpr int kButtonW = 250;
constexpr int kButtonH = 86;
// Two of these side by side fit inside the panel's inner frame.
constexpr int kHalfButtonW = 172;

// These objects register their pictures as they are constructed at program start. The two numbers
// become the canvas size, so changing them resizes what the painters above measure from it.
const Register r_dim("windows/dim.png", 8, 8, dim);
const Register r_panel("windows/panel.png", kPanelW, kPanelH, draw_panel);
const Register r_title_complete("windows/title_complete.png", 380, 104, title_complete);
const Register r_title_over("windows/title_over.png", 340, 104, title_over);
const Register r_title_pause("windows/title_pause.png", 300, 104, title_pause);
// Two file names share the star painter, and it scales the star to each canvas.
const Register r_star_small("windows/star_small.png", 66, 66, gold_star);
const Register r_star_big("windows/star_big.png", 86, 86, gold_star);
const Register r_label_score("windows/label_score.png", 160, 40, label_score);
const Register r_label_best("windows/label_best.png", 160, 40, label_best);
const Register r_label_highscore("windows/label_highscore.png", 220, 40, label_highscore);
// The corner radius follows the height, so both slots keep the same rounding: 66 / 2.6 is about 25
// here and 50 / 2.6 about 19 for the small one.
const Register r_field("windows/field.png", 290, 74, field);
const Register r_field_small("windows/field_small.png", 230, 58, field);
const Register r_button_next("windows/button_next.png", kButtonW, kButtonH, button_next);
// Game Over has Retry and Back side by side, so theirs are narrower.
const Register r_button_back("windows/button_back.png", kHalfButtonW, kButtonH, button_back);
const Register r_button_retry("windows/button_retry.png", kHalfButtonW, kButtonH, button_retry);
const Register r_button_resume("windows/button_resume.png", kButtonW, kButtonH, button_resume);
const Register r_button_menu("windows/button_menu.png", kButtonW, kButtonH, button_menu);
const Register r_ball_row("windows/ball_row.png", 270, 48, ball_row);
// The hole's rim is 124 units wide and the bubbles stay inside that, so 170 leaves a margin on
// both sides.
const Register r_sunk("windows/sunk.png", 170, 96, sunk);

}  // namespace
}  // namespace gen
