// balls/*.png: the eight marbles, their pop sheets and the three power-ball overlays.
#include "registry.h"
#include "widgets_game.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Balls and overlays share this canvas size and the centre (18, 18), so an overlay lies pixel for
// pixel over a ball.
constexpr int kBall = 36;
// A hair under half the spacing so touching balls keep a dark seam between them.
constexpr double kBallR = 17.4;
}  // namespace

// The position in the table is the ball's index, used for both the ball and its pop sheet, so
// reordering the entries changes which picture gets which colour. Being a local static, the table
// is built on the first call and is ready even while other static objects are still being
// constructed.
const std::array<GameBallStyle, 8>& game_balls() {
    static const std::array<GameBallStyle, 8> styles = {{
        {hex(0xe53935), GameMark::Dot},
        {hex(0xfdd835), GameMark::Triangle},
        {hex(0x43a047), GameMark::Square},
        {hex(0x1e88e5), GameMark::Diamond},
        {hex(0x8e24aa), GameMark::Star},
        {hex(0xf57c00), GameMark::Ring},
        {hex(0x26c6da), GameMark::Cross},
        {hex(0xf48fb1), GameMark::Heart},
    }};
    return styles;
}

// Appends the outline around (cx, cy) without clearing the path, so callers start from an empty
// one. s is the nominal half-size; the shapes reach slightly more or less than s so that their
// visual weights are closer.
void game_mark_path(cairo_t* cr, GameMark mark, double cx, double cy, double s) {
    switch (mark) {
        case GameMark::Dot:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.6, 0, 2 * kPi);
            break;
        case GameMark::Ring:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.85, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            // Drawn in the opposite direction to the outer circle, which keeps the hole open under
            // either fill rule.
            cairo_arc_negative(cr, cx, cy, s * 0.45, 2 * kPi, 0);
            break;
        case GameMark::Triangle: {
            // Slightly rounded corners keep it from aliasing at 36 px.
            const double pts[3][2] = {{0, -1.0}, {0.95, 0.68}, {-0.95, 0.68}};
            cairo_new_sub_path(cr);
            for (int i = 0; i < 3; ++i) cairo_line_to(cr, cx + pts[i][0] * s, cy + pts[i][1] * s);
            cairo_close_path(cr);
            break;
        }
        case GameMark::Square: rounded_rect(cr, cx - s * 0.68, cy - s * 0.68, s * 1.36, s * 1.36, s * 0.2); break;
        case GameMark::Diamond:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy - s * 1.0);
            cairo_line_to(cr, cx + s * 0.72, cy);
            cairo_line_to(cr, cx, cy + s * 1.0);
            cairo_line_to(cr, cx - s * 0.72, cy);
            cairo_close_path(cr);
            break;
        case GameMark::Star:
            cairo_new_sub_path(cr);
            for (int i = 0; i < 10; ++i) {
                const double a = -kPi / 2 + i * kPi / 5;
                const double r = (i % 2 == 0) ? s * 1.05 : s * 0.45;
                // The upper tip reaches 1.05 s but the two lower ones only about 0.85 s below the
                // centre, so the star is moved down by 0.06 s to look centred.
                cairo_line_to(cr, cx + r * std::cos(a), cy + 0.06 * s + r * std::sin(a));
            }
            cairo_close_path(cr);
            break;
        case GameMark::Cross: {
            const double t = s * 0.3, l = s * 0.88;
            // The two tables are read in pairs, clockwise from the top left of the upper arm, so
            // they must be edited together. t is half an arm's thickness and l its reach: s = 10
            // gives 3 and 8.8.
            const double xs[12] = {-t, t, t, l, l, t, t, -t, -t, -l, -l, -t};
            const double ys[12] = {-l, -l, -t, -t, t, t, l, l, t, t, -t, -t};
            cairo_new_sub_path(cr);
            for (int i = 0; i < 12; ++i) cairo_line_to(cr, cx + xs[i], cy + ys[i]);
            cairo_close_path(cr);
            break;
        }
        case GameMark::Heart: {
            // Affects the width only. The outline starts at the bottom tip, climbs the left side
            // to the notch at cy - 0.45 s and comes back down the right. The right-hand curves
            // mirror the left ones in reverse order, so a change on one side needs the same change
            // on the other.
            const double w = s * 0.95;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy + s * 0.95);
            cairo_curve_to(cr, cx - w * 0.35, cy + s * 0.6, cx - w * 1.15, cy + s * 0.15, cx - w * 1.0, cy - s * 0.35);
            cairo_curve_to(cr, cx - w * 0.9, cy - s * 0.95, cx - w * 0.15, cy - s * 0.95, cx, cy - s * 0.45);
            cairo_curve_to(cr, cx + w * 0.15, cy - s * 0.95, cx + w * 0.9, cy - s * 0.95, cx + w * 1.0, cy - s * 0.35);
            cairo_curve_to(cr, cx + w * 1.15, cy + s * 0.15, cx + w * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
            cairo_close_path(cr);
            break;
        }
    }
}

// Paints body, mark, bounce light, highlights and rim over one another in that order. The index
// wraps round the table, so 9 draws ball 1; -1 becomes a huge unsigned number and draws ball 7.
void game_ball(cairo_t* cr, double cx, double cy, double r, int index) {
    const GameBallStyle& st = game_balls()[static_cast<std::size_t>(index) % game_balls().size()];
    const Color base = st.color;
    cairo_save(cr);
    cairo_new_path(cr);
    // Body: lit from the upper left, deep shade at the lower right rim.
    {
        Pattern body = radial(cx - r * 0.32, cy - r * 0.38, r * 0.05, cx + r * 0.05, cy + r * 0.05, r * 1.05);
        body.stop(0, base.lighter(0.5))
            .stop(0.3, base.lighter(0.08))
            .stop(0.7, base.darker(0.12))
            .stop(1, base.darker(0.5));
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_source(cr, body);
        cairo_fill(cr);
    }
    // Raised pale mark with a dark edge: reads on every colour, also at 36 px.
    {
        // For the standard ball, r = 17.4 gives a mark half-size of about 7.7 pixels.
        const double s = r * 0.44;
        const double mx = cx, my = cy + r * 0.03;
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // First a translucent dark copy, moved by a fixed 0.5 and 0.9 units, as the shadow of the
        // mark. These offsets and the line widths do not scale with r.
        game_mark_path(cr, st.mark, mx + 0.5, my + 0.9, s);
        set_color(cr, base.darker(0.7).with_alpha(0.45));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        game_mark_path(cr, st.mark, mx, my, s);
        set_color(cr, base.darker(0.6).with_alpha(0.9));
        cairo_set_line_width(cr, 1.5);
        // The edge is stroked before the face is filled, so the face covers its inner half and
        // 0.75 units stay visible outside. Preserving the path lets the fill use the same outline.
        cairo_stroke_preserve(cr);
        Pattern face = linear(0, my - s, 0, my + s);
        face.stop(0, base.lighter(0.92)).stop(0.55, base.lighter(0.7)).stop(1, base.lighter(0.45));
        cairo_set_source(cr, face);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // Keeps the light effects inside the ball; the bounce light needs it because it paints the
    // whole clip area. Clipping also empties the path, so the next shape starts clean. The rim is
    // drawn after the clip is lifted, so the clip does not trim its edge.
    cairo_clip(cr);
    // Light coming through the glass pools at the bottom.
    {
        Pattern bounce = radial(cx + r * 0.15, cy + r * 0.95, 0, cx + r * 0.15, cy + r * 0.95, r * 0.8);
        bounce.stop(0, base.lighter(0.55).with_alpha(0.6)).stop(1, base.lighter(0.55).with_alpha(0));
        cairo_set_source(cr, bounce);
        cairo_paint(cr);
    }
    // Broad soft sheen across the top, then a crisp window highlight.
    {
        ellipse(cr, cx - r * 0.08, cy - r * 0.5, r * 0.72, r * 0.42);
        Pattern sheen = linear(0, cy - r * 0.92, 0, cy - r * 0.1);
        sheen.stop(0, {1, 1, 1, 0.55}).stop(1, {1, 1, 1, 0});
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
    }
    {
        const double hx = cx - r * 0.38, hy = cy - r * 0.45;
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        // Tilts the highlight about 34 degrees anticlockwise. The path keeps its shape after the
        // restore, so the fill can follow outside the rotated state.
        cairo_rotate(cr, -0.6);
        ellipse(cr, 0, 0, r * 0.26, r * 0.15);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.05, cy - r * 0.68, r * 0.07, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Thin dark rim so balls read on any background and touching balls stay apart.
    cairo_new_path(cr);
    // With a 1 unit line, a radius of r - 0.5 puts the rim's outer edge exactly at r.
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
    set_color(cr, base.darker(0.7).with_alpha(0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// The index is a template argument, which makes each ball a plain function taking just a canvas,
// as the registrations at the end pass them.
template <int I>
void draw_ball(Canvas& c) {
    // Radius 17.4 around 18 spans 0.6 to 35.4, leaving a small clear margin on each side.
    game_ball(c.cr(), kBall / 2.0, kBall / 2.0, kBallR, I);
}

// ---------------------------------------------------------------- pop sheets

double ease_out(double t) { return 1 - (1 - t) * (1 - t); }

// One frame of a ball bursting, 16 frames 0.03 s apart: swell and flash, then a ring and
// glassy shell chips flying out and fading; the last frame is empty.
void pop_frame(cairo_t* cr, int index, int frame) {
    // Unlike game_ball, this lookup does not wrap, so index must be 0 to 7. The effects overlap in
    // time: ball on frames 0 and 1, flash on 1 to 6, ring on 2 to 10, chips on 2 to 14. Frame 15
    // matches none of them and stays clear.
    const Color base = game_balls()[static_cast<std::size_t>(index)].color;
    const double c = 32;
    if (frame <= 1) {
        // The ball swells and whitens, so the hand-over from the ball picture is seamless.
        const double rr = kBallR * (frame == 0 ? 1.03 : 1.1);
        game_ball(cr, c, c, rr, index);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, rr, 0, 2 * kPi);
        Pattern w = radial(c, c, 0, c, c, rr);
        // The white veil covers the same circle as the swollen ball, so its outline does not jump
        // as it brightens.
        const double a = frame == 0 ? 0.15 : 0.6;
        w.stop(0, {1, 1, 1, a}).stop(1, {1, 1, 1, a * 0.5});
        cairo_set_source(cr, w);
        cairo_fill(cr);
    }
    // Flash: a white core with rays and a coloured halo, peaking on frame 2.
    if (frame >= 1 && frame <= 6) {
        // Strength of the flash: 0.6 on frame 1, full on frame 2, then 0.2 less on each frame,
        // down to 0.2 on frame 6.
        const double k = frame == 1 ? 0.6 : frame == 2 ? 1.0 : 1 - (frame - 2) / 5.0;
        const double rr = frame == 1 ? 20 : 28 + 2 * (frame - 2);
        Pattern f = radial(c, c, 0, c, c, rr);
        f.stop(0, {1, 1, 1, k})
            .stop(0.3, {1, 1, 1, 0.85 * k})
            .stop(0.55, base.lighter(0.5).with_alpha(0.5 * k))
            .stop(1, base.with_alpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, c, c, rr, 0, 2 * kPi);
        cairo_set_source(cr, f);
        cairo_fill(cr);
        if (frame <= 4) {
            cairo_save(cr);
            cairo_translate(cr, c, c);
            // Turns the whole star of rays a little further on each frame. The inner rotation then
            // places eight rays 45 degrees apart, long and short in turn.
            cairo_rotate(cr, frame * 0.18);
            for (int i = 0; i < 8; ++i) {
                const double len = (i % 2 == 0 ? 27 : 19) * (frame == 1 ? 0.7 : 1.0);
                cairo_save(cr);
                cairo_rotate(cr, i * kPi / 4);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, -2.6);
                cairo_line_to(cr, len, 0);
                cairo_line_to(cr, 0, 2.6);
                cairo_close_path(cr);
                // The gradient is set while the rotation is active, so it turns with its ray and
                // fades towards the tip in whatever direction that points.
                Pattern ray = linear(0, 0, len, 0);
                ray.stop(0, {1, 1, 1, 0.9 * k}).stop(1, {1, 1, 1, 0});
                cairo_set_source(cr, ray);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
    }
    // Shock ring.
    if (frame >= 2 && frame <= 10) {
        // Runs from 0 on frame 2 to 1 on frame 10. On frame 6 it is 0.5: the radius has already
        // reached 26.25 of its final 30, while the opacity is halved.
        const double u = (frame - 2) / 8.0;
        const double rr = 15 + 15 * ease_out(u);
        const double a = 1 - u;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, rr, 0, 2 * kPi);
        cairo_set_line_width(cr, 5 * (1 - u) + 0.8);
        set_color(cr, base.lighter(0.45).with_alpha(0.9 * a));
        // A wide coloured stroke and then a narrower white one on the same path, which gives the
        // white line a coloured edge on both sides.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.8 * (1 - u) + 0.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * a);
        cairo_stroke(cr);
    }
    // Chips of the shell: curved, two-tone, spinning out and fading by frame 14.
    if (frame >= 2 && frame <= 14) {
        // Seeded afresh on every frame from the ball index alone. Each chip thus gets the same
        // angle, speed and spin in each frame and moves smoothly, while the balls differ from one
        // another. A seed that depended on the frame would make the chips jump about.
        Rng rng(0x90b0u + static_cast<std::uint64_t>(index) * 7919u);
        const int n = 10;
        const double u = (frame - 2) / 12.0;
        for (int i = 0; i < n; ++i) {
            const double ang = 2 * kPi * i / n + rng.uniform(-0.25, 0.25);
            const double reach = rng.uniform(14, 21);
            const double size = rng.uniform(4.2, 6.4);
            const double spin0 = rng.uniform(0, 2 * kPi), spin = rng.uniform(-3.5, 3.5);
            const double delay = rng.uniform(0, 0.1);
            // Holds a chip back until u passes its delay, then stretches the remaining time so
            // that it still finishes at 1. With a delay of 0.1, u = 0.55 gives 0.5.
            const double v = std::clamp((u - delay) / (1 - delay), 0.0, 1.0);
            // Chips start 9 pixels from the centre and end at most 30 away, before the downward
            // drift is added.
            const double d = 9 + reach * ease_out(v);
            // Fully opaque for the first half of the flight, then a straight fade: v = 0.75 gives
            // 0.5.
            const double fade = v < 0.5 ? 1 : 1 - (v - 0.5) / 0.5;
            const double sz = size * (1 - 0.5 * v);
            // Skipping is done after the chip's six random draws. If it came earlier, the chips
            // and droplets that follow would receive different numbers from one frame to the next.
            if (fade <= 0.01) continue;
            // The squared term makes the chip sink slowly at first and then faster, by up to 4
            // pixels, as if it were falling.
            const double x = c + d * std::cos(ang), y = c + d * std::sin(ang) + 4 * v * v;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, spin0 + spin * v);
            // A sliver of the sphere: outer arc and a flatter inner arc.
            cairo_new_path(cr);
            cairo_arc(cr, 0, sz * 0.9, sz * 1.5, -kPi / 2 - 0.75, -kPi / 2 + 0.75);
            // Runs back the other way from the end of the outer arc, so the two arcs form one
            // closed sliver, 0.8 * sz thick in the middle.
            cairo_arc_negative(cr, 0, sz * 2.3, sz * 2.1, -kPi / 2 + 0.5, -kPi / 2 - 0.5);
            cairo_close_path(cr);
            Pattern g = linear(0, -sz * 0.7, 0, sz * 0.3);
            g.stop(0, base.lighter(0.6).with_alpha(fade)).stop(1, base.darker(0.25).with_alpha(fade));
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            set_color(cr, base.darker(0.5).with_alpha(0.6 * fade));
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // Droplets and white glints between the chips.
        for (int i = 0; i < 8; ++i) {
            const double ang = 2 * kPi * (i + 0.5) / 8 + rng.uniform(-0.3, 0.3);
            // This draw also has to stay ahead of the skip below, for the same reason as with the
            // chips.
            const double d = 8 + rng.uniform(14, 24) * ease_out(u);
            // Reaches 0 at u = 0.8, so droplets are last seen on frame 11 and vanish before the
            // chips do.
            const double a = std::max(0.0, 1 - u * 1.25);
            if (a <= 0) continue;
            const double x = c + d * std::cos(ang), y = c + d * std::sin(ang) + 3 * u * u;
            cairo_new_path(cr);
            if (i % 2 == 0) {
                sparkle_path(cr, x, y, 3.2 * (1 - 0.5 * u), 0.26);
                cairo_set_source_rgba(cr, 1, 1, 1, a);
            } else {
                cairo_arc(cr, x, y, 1.6 * (1 - 0.4 * u), 0, 2 * kPi);
                set_color(cr, base.lighter(0.4).with_alpha(a));
            }
            cairo_fill(cr);
        }
    }
}

template <int I>
void draw_pop(Canvas& c) {
    // A sheet 256 pixels square has room for 4 by 4 cells of 64, one for each of the 16 frames.
    // The index is known at compile time, so the lambda needs no capture.
    frame_sheet(c, 64, [](cairo_t* cr, int f) { pop_frame(cr, I, f); });
}

// ---------------------------------------------------------------- power overlays

// White symbol with a dark outline and a soft shadow, drawn by `path` (fill) each time.
void emblem(Canvas& canvas, const std::function<void(cairo_t*)>& path, const Color& fill, const Color& outline,
            double outline_width) {
    cairo_t* cr = canvas.cr();
    // path is called twice, on the shadow layer and on the canvas, so it must set up its complete
    // outline on whatever context it is given.
    drop_shadow(cr, canvas.width(), canvas.height(),
                [&](cairo_t* c) {
                    path(c);
                    cairo_set_line_width(c, outline_width);
                    cairo_fill_preserve(c);
                    cairo_stroke(c);
                },
                0, 0.8, 2, {0, 0, 0, 0.55});
    path(cr);
    set_color(cr, outline);
    cairo_set_line_width(cr, outline_width);
    // The stroke goes first and the fill covers its inner half, leaving half of outline_width
    // visible around the symbol.
    cairo_stroke_preserve(cr);
    set_color(cr, fill);
    cairo_fill(cr);
}

// Rim of the overlays: a ring around the ball's edge, leaving the mark in the middle clear.
void overlay_ring(cairo_t* cr, double cx, double cy, const Color& color, double width) {
    cairo_new_path(cr);
    // The radius is reduced by half the band so that its outer edge meets the ball's edge: a width
    // of 3.4 covers 14.0 to 17.4. The dark stroke beneath shows 0.7 on either side.
    cairo_arc(cr, cx, cy, kBallR - width / 2, 0, 2 * kPi);
    cairo_set_line_width(cr, width + 1.4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    set_color(cr, color);
    cairo_stroke(cr);
}

// Two arrows chasing each other backwards (anticlockwise) round the rim.
void draw_power_back(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 18, cy = 18, r = 13.6, w = 3.6;
    auto arrows = [&](cairo_t* k) {
        cairo_new_path(k);
        for (int i = 0; i < 2; ++i) {
            // The body runs from about -22 to -133 degrees and the tip adds nearly 29 more. One
            // arrow therefore takes about 140 degrees, and the second, half a turn on, leaves a
            // gap of some 40 before each tail.
            const double a0 = -kPi * 0.12 + i * kPi;  // tail
            const double a1 = a0 - kPi * 0.62;        // head end, anticlockwise
            // Band from tail to head, then the head.
            cairo_new_sub_path(k);
            // Falling angles go anticlockwise on screen, hence the negative arc along the outside.
            // The inner arc returns from head to tail with rising angles, which closes the band.
            cairo_arc_negative(k, cx, cy, r + w / 2, a0, a1);
            const double ha = a1 - 0.5;  // tip angle
            cairo_line_to(k, cx + (r + w / 2 + 3.2) * std::cos(a1), cy + (r + w / 2 + 3.2) * std::sin(a1));
            cairo_line_to(k, cx + r * std::cos(ha), cy + r * std::sin(ha));
            cairo_line_to(k, cx + (r - w / 2 - 3.2) * std::cos(a1), cy + (r - w / 2 - 3.2) * std::sin(a1));
            cairo_arc(k, cx, cy, r - w / 2, a1, a0);
            cairo_close_path(k);
        }
    };
    emblem(c, arrows, hex(0xfffbe6), hex(0x0b5f3a), 1.6);
    // Green tint band inside the white so the symbol has its own colour.
    cairo_save(cr);
    arrows(cr);
    // The tint is a full circle along the middle of the band; the clip cuts it down to the arrows,
    // so nothing shows in the gaps between them.
    cairo_clip(cr);
    Pattern g = linear(0, 0, 0, 36);
    g.stop(0, hex(0xb9ffcf)).stop(1, hex(0x2fd37a));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source(cr, g);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A round bomb with a burning fuse sitting on the upper right of the ball.
void draw_power_bomb(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 18, cy = 18;
    // Hazard rim in alternating red and yellow.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kBallR - 1.6, 0, 2 * kPi);
    cairo_set_line_width(cr, 4.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        // Each segment is shortened by 0.04 radians at both ends, so the dark ring beneath shows
        // through as a divider of about 1.3 pixels.
        cairo_arc(cr, cx, cy, kBallR - 1.6, i * kPi / 6 + 0.04, (i + 1) * kPi / 6 - 0.04);
        set_color(cr, i % 2 == 0 ? hex(0xff3b1f) : hex(0xffd23a));
        cairo_set_line_width(cr, 2.8);
        // Round caps would add 1.4 pixels to each end and cover the dividers. The round cap is put
        // back after the loop for the fuse.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Bomb badge.
    const double bx = 26.5, by = 26.0, br = 7.2;
    drop_shadow(cr, 36, 36,
                [&](cairo_t* k) {
                    cairo_arc(k, bx, by, br + 1, 0, 2 * kPi);
                    cairo_fill(k);
                },
                -0.5, 1, 2, {0, 0, 0, 0.6});
    cairo_new_path(cr);
    // A pale disc 0.8 larger than the bomb is left showing as a bright rim, which separates the
    // dark body from the ball underneath.
    cairo_arc(cr, bx, by, br + 0.8, 0, 2 * kPi);
    set_color(cr, hex(0xfff4d6));
    cairo_fill(cr);
    cairo_arc(cr, bx, by, br, 0, 2 * kPi);
    Pattern body = radial(bx - 2.5, by - 2.5, 0.5, bx, by, br);
    body.stop(0, hex(0x8a8f9c)).stop(0.45, hex(0x33363f)).stop(1, hex(0x0d0e12));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    ellipse(cr, bx - 2.6, by - 2.8, 2.0, 1.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    // Neck and fuse.
    cairo_save(cr);
    cairo_translate(cr, bx + 4.2, by - 4.6);
    // A turn of 45 degrees clockwise makes the neck's upper side face the upper right, where the
    // fuse starts.
    cairo_rotate(cr, kPi / 4);
    rounded_rect(cr, -2.4, -1.8, 4.8, 3.2, 0.8);
    set_color(cr, hex(0x50545e));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, bx + 5.0, by - 5.6);
    cairo_curve_to(cr, bx + 6.5, by - 8.5, bx + 4.5, by - 10, bx + 6.6, by - 12.2);
    set_color(cr, hex(0x3a2612));
    cairo_set_line_width(cr, 2.0);
    // Stroked twice along one path: the 2 pixel dark line stays visible for half a pixel on both
    // sides of the light one.
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xd9a35b));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Spark.
    const double sx = bx + 6.6, sy = by - 12.4;
    Pattern glow = radial(sx, sy, 0, sx, sy, 5.5);
    glow.stop(0, {1, 1, 0.8, 1}).stop(0.4, {1, 0.7, 0.1, 0.8}).stop(1, {1, 0.3, 0, 0});
    cairo_new_path(cr);
    cairo_arc(cr, sx, sy, 5.5, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    sparkle_path(cr, sx, sy, 4.2, 0.22);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 1);
    cairo_fill(cr);
}

// A blue clock bezel round the rim with a small hourglass badge on the upper right.
void draw_power_slow(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 18, cy = 18;
    overlay_ring(cr, cx, cy, hex(0x4fc3f7), 3.4);
    cairo_new_path(cr);
    // A glint from about 189 to 288 degrees, the upper left of the rim; its radius of 16.2 lies
    // within the blue band.
    cairo_arc(cr, cx, cy, kBallR - 1.2, kPi * 1.05, kPi * 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Clock ticks just inside the bezel.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const bool major = i % 3 == 0;
        // Ticks start at 13.8, just inside the band, and point inwards. Every third one, at the
        // quarter hours, ends at 10.4 and the others at 12.0.
        const double r0 = kBallR - 3.6, r1 = r0 - (major ? 3.4 : 1.8);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_set_source_rgba(cr, 0.02, 0.1, 0.25, 0.75);
        cairo_set_line_width(cr, major ? 2.6 : 1.8);
        // A wider dark stroke under the white one keeps the ticks readable on pale balls.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_set_line_width(cr, major ? 1.4 : 0.8);
        cairo_stroke(cr);
    }
    // Hourglass badge.
    const double bx = 27.0, by = 9.0;
    drop_shadow(cr, 36, 36,
                [&](cairo_t* k) {
                    cairo_arc(k, bx, by, 7.5, 0, 2 * kPi);
                    cairo_fill(k);
                },
                -0.5, 1, 2, {0, 0, 0, 0.6});
    cairo_new_path(cr);
    cairo_arc(cr, bx, by, 7.4, 0, 2 * kPi);
    set_color(cr, hex(0x0d3c78));
    cairo_fill(cr);
    cairo_arc(cr, bx, by, 6.4, 0, 2 * kPi);
    Pattern face = linear(0, by - 6, 0, by + 6);
    face.stop(0, hex(0x7fd8ff)).stop(1, hex(0x1d86d6));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // Outline of the glass, 6.4 wide at the ends and 1.6 at the waist. The left side mirrors the
    // right, so both must be changed together.
    auto glass = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, bx - 3.2, by - 4.2);
        cairo_line_to(k, bx + 3.2, by - 4.2);
        cairo_curve_to(k, bx + 3.2, by - 1.5, bx + 0.8, by - 0.8, bx + 0.8, by);
        cairo_curve_to(k, bx + 0.8, by + 0.8, bx + 3.2, by + 1.5, bx + 3.2, by + 4.2);
        cairo_line_to(k, bx - 3.2, by + 4.2);
        cairo_curve_to(k, bx - 3.2, by + 1.5, bx - 0.8, by + 0.8, bx - 0.8, by);
        cairo_curve_to(k, bx - 0.8, by - 0.8, bx - 3.2, by - 1.5, bx - 3.2, by - 4.2);
        cairo_close_path(k);
    };
    glass(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    // Sand: a little left on top, a heap below.
    cairo_new_path(cr);
    // Nothing clips the sand to the glass, so its points have to lie inside the outline. At by -
    // 2.0 the glass reaches about 2.5 to each side and the sand 1.9.
    cairo_move_to(cr, bx - 1.9, by - 2.0);
    cairo_line_to(cr, bx + 1.9, by - 2.0);
    cairo_line_to(cr, bx, by - 0.2);
    cairo_close_path(cr);
    cairo_move_to(cr, bx - 2.8, by + 3.6);
    cairo_curve_to(cr, bx - 1.5, by + 1.6, bx + 1.5, by + 1.6, bx + 2.8, by + 3.6);
    cairo_close_path(cr);
    set_color(cr, hex(0xf0a830));
    cairo_fill(cr);
    // The two end plates span 3.8 to 5.4 from the centre and so cover the flat ends of the glass
    // at 4.2.
    for (double yy : {by - 4.6, by + 4.6}) {
        rounded_rect(cr, bx - 4.2, yy - 0.8, 8.4, 1.6, 0.8);
        set_color(cr, hex(0x0d3c78));
        cairo_fill(cr);
    }
}

// Being namespace-scope objects, these are constructed without a call from elsewhere in this code.
// The number in the file name and the template argument must agree, and both must stay within the
// table in game_balls().
const Register r_b0("balls/ball_0.png", kBall, kBall, draw_ball<0>);
const Register r_b1("balls/ball_1.png", kBall, kBall, draw_ball<1>);
const Register r_b2("balls/ball_2.png", kBall, kBall, draw_ball<2>);
const Register r_b3("balls/ball_3.png", kBall, kBall, draw_ball<3>);
const Register r_b4("balls/ball_4.png", kBall, kBall, draw_ball<4>);
const Register r_b5("balls/ball_5.png", kBall, kBall, draw_ball<5>);
const Register r_b6("balls/ball_6.png", kBall, kBall, draw_ball<6>);
const Register r_b7("balls/ball_7.png", kBall, kBall, draw_ball<7>);

// The sheet size goes with the 64 pixel cell in draw_pop; changing one of them changes how many
// frames fit.
const Register r_p0("balls/pop_0.png", 256, 256, draw_pop<0>);
const Register r_p1("balls/pop_1.png", 256, 256, draw_pop<1>);
const Register r_p2("balls/pop_2.png", 256, 256, draw_pop<2>);
const Register r_p3("balls/pop_3.png", 256, 256, draw_pop<3>);
const Register r_p4("balls/pop_4.png", 256, 256, draw_pop<4>);
const Register r_p5("balls/pop_5.png", 256, 256, draw_pop<5>);
const Register r_p6("balls/pop_6.png", 256, 256, draw_pop<6>);
const Register r_p7("balls/pop_7.png", 256, 256, draw_pop<7>);

// The overlay functions use fixed coordinates for a 36 pixel canvas, so changing kBall would not
// resize their drawings as a whole.
const Register r_back("balls/power_back.png", kBall, kBall, draw_power_back);
const Register r_bomb("balls/power_bomb.png", kBall, kBall, draw_power_bomb);
const Register r_slow("balls/power_slow.png", kBall, kBall, draw_power_slow);

}  // namespace
}  // namespace gen
