// game/blast.png and game/star.png, plus the frame-sheet helper the pop sheets share.
#include "registry.h"
#include "widgets_game.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
// Paints a looping-free sheet of 16 explosion frames and one small sparkle. The constants at the
// end pair an output path and size with a draw function. The blast runs through frame_sheet, which
// calls blast_frame once per cell with the origin moved and the clip set, so the frame code can
// work in plain 0 to 128 coordinates. The frame number is the sole input that changes: the
// generators restart from the same seeds in each frame, so a puff or spark keeps its traits and
// appears to move.
constexpr double kPi = 3.14159265358979323846;
}

// Frames run left to right from the bottom row up, while cairo's y grows downwards, hence the 3
// minus the row. With 128 px cells, frame 5 is column 1, row 1 from the bottom, and lands at (128,
// 256). The canvas must measure four cells each way.
void frame_sheet(Canvas& canvas, int frame_size, const std::function<void(cairo_t*, int frame)>& frame) {
    cairo_t* cr = canvas.cr();
    for (int f = 0; f < 16; ++f) {
        const int col = f % 4;
        const int row_from_bottom = f / 4;
        cairo_save(cr);
        cairo_translate(cr, col * frame_size, (3 - row_from_bottom) * frame_size);
        cairo_rectangle(cr, 0, 0, frame_size, frame_size);
        // Keeps a frame out of its neighbours' cells. Sparks in the blast can travel 68 px from a
        // centre that is 64 px from the edge.
        cairo_clip(cr);
        cairo_new_path(cr);
        frame(cr, f);
        // Drops both the offset and the clip. Otherwise the offsets would add up and each new clip
        // would be cut by the last one.
        cairo_restore(cr);
    }
}

// Adds a closed outline to the current path and paints nothing; the caller sets the source and
// fills. The control points sit at most r * waist from the centre lines, so a smaller waist gives
// thinner arms.
void sparkle_path(cairo_t* cr, double cx, double cy, double r, double waist) {
    const double w = r * waist;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + r);
    cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - r);
    cairo_close_path(cr);
}

namespace {

// Eased step from 0 at a to 1 at b, flat outside; a and b must differ. For example, smooth(0.55,
// 1.0, 0.775) is 0.5.
double smooth(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Fire colour by heat: white, yellow, orange, red, then sooty brown.
Color heat_color(double h) {
    const Color stops[] = {hex(0x5a4436), hex(0xc2361b), hex(0xff7a1a), hex(0xffc93c), hex(0xfff8d8)};
    h = std::clamp(h, 0.0, 1.0) * 4;
    // Full heat scales to exactly 4, so the cap at 3 keeps stops[i + 1] inside the array. A heat
    // of 0.6 becomes 2.4, which is 0.4 of the way from orange to yellow.
    const int i = std::min(3, static_cast<int>(h));
    return mix(stops[i], stops[i + 1], h - i);
}

// One frame of the bomb's explosion, 16 frames 0.03 s apart (128 px cells): flash, fireball,
// sparks and a shock ring, then the cloud cools to smoke and thins away.
void blast_frame(cairo_t* cr, int f) {
    const double c = 64;
    const double t = f / 15.0;
    Rng rng(0xb1a57);

    // Shock ring, early and fast.
    if (f >= 1 && f <= 8) {
        const double u = (f - 1) / 7.0;
        // Fast at first, then slowing: the radius goes from 20 at frame 1 to 62 at frame 8, just
        // inside the cell, while the line thins from 8 to 1.
        const double rr = 20 + 42 * (1 - (1 - u) * (1 - u));
        cairo_new_path(cr);
        cairo_arc(cr, c, c, rr, 0, 2 * kPi);
        cairo_set_line_width(cr, 7 * (1 - u) + 1);
        cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.7 * (1 - u));
        cairo_stroke(cr);
    }
    // Cloud of puffs: they spread out, rise a little and cool from the edge inward.
    const double grow = 1 - std::pow(1 - std::min(1.0, t * 1.6), 2.2);
    // Full strength through frame 8, then down to 0 at frame 15, where the whole cloud layer is
    // skipped.
    const double fade = 1 - smooth(0.55, 1.0, t);
    const int puffs = 16;
    struct Puff {
        double ang, dist, size, heat;
    };
    std::array<Puff, puffs> ps{};
    for (int i = 0; i < puffs; ++i) {
        ps[static_cast<std::size_t>(i)] = {2 * kPi * i / puffs + rng.uniform(-0.2, 0.2), rng.uniform(0.35, 1.0),
                                           rng.uniform(0.55, 1.0), rng.uniform(-0.15, 0.1)};
    }
    if (fade > 0.01) {
        // Smoke and fire go into a layer that is softened, so the puffs melt into one cloud.
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
        // The layer has the cell's size and origin, so the same coordinates work in both. The
        // cell's context is kept here because cr points at the layer until the cloud is done.
        cairo_t* const frame_cr = cr;
        cr = cairo_create(layer);
        // Smoke first, under the fire.
        for (const Puff& p : ps) {
            const double d = (6 + 34 * p.dist) * grow;
            const double x = c + d * std::cos(p.ang), y = c + d * std::sin(p.ang) - 8 * t * t;
            const double r = (10 + 18 * p.size) * (0.4 + 0.75 * grow);
            const double a = 0.75 * fade * smooth(0.1, 0.45, t);
            Pattern g = radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
            g.stop(0, hex(0x9a8a80, a)).stop(0.6, hex(0x5e504a, a * 0.8)).stop(1, hex(0x3a302c, 0));
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_set_source(cr, g);
            cairo_fill(cr);
        }
        // Fire, hotter towards the centre and cooling with time.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Puff& p : ps) {
                const double inner = pass == 1 ? 0.55 : 1.0;
                const double d = (4 + 28 * p.dist * inner) * grow;
                const double x = c + d * std::cos(p.ang + pass * 0.4), y = c + d * std::sin(p.ang + pass * 0.4) - 6 * t * t;
                const double r = (8 + 16 * p.size) * (0.45 + 0.6 * grow) * (pass == 1 ? 0.75 : 1.0);
                // Pass 1 draws smaller puffs nearer the centre, over pass 0, and hotter. At frame
                // 6 (t = 0.4), a puff with dist 1 and no heat offset gets 0.10 in pass 0 but 0.56
                // in pass 1.
                const double heat = 1.05 - 1.5 * t - 0.35 * p.dist * (1 - pass * 0.6) + p.heat + pass * 0.25;
                if (heat <= 0.02) continue;
                const Color hc = heat_color(heat);
                const double a = std::min(1.0, heat * 2.2) * fade;
                Pattern g = radial(x, y, 0, x, y, r);
                g.stop(0, hc.with_alpha(a)).stop(0.65, heat_color(heat - 0.2).with_alpha(a * 0.85)).stop(1, hc.with_alpha(0));
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r, 0, 2 * kPi);
                cairo_set_source(cr, g);
                cairo_fill(cr);
            }
        }
        cairo_destroy(cr);
        cr = frame_cr;
        blur(layer, 4);
        cairo_set_source_surface(cr, layer, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(layer);
    }
    // Bright core and flash in the first frames, then a dimming hot heart inside the fire.
    if (f <= 9) {
        // Brightest at frame 1, where k is 1, and down to 0.09 by frame 9.
        const double k = f == 0 ? 0.8 : f <= 5 ? 1 - (f - 1) / 5.0 : 0.45 * (1 - (f - 5) / 5.0);
        const double rr = f <= 5 ? 16 + 30 * std::min(1.0, f / 3.0) : 30 - 3 * (f - 5);
        const double hy = c - 2 * std::max(0, f - 4);
        Pattern g = radial(c - 3, hy - 3, 0, c, hy, rr);
        g.stop(0, {1, 1, 1, k}).stop(0.4, {1, 0.95, 0.65, 0.85 * k}).stop(1, {1, 0.75, 0.25, 0});
        cairo_new_path(cr);
        cairo_arc(cr, c, hy, rr, 0, 2 * kPi);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    // Sparks: streaks flying out, then glowing embers falling and dimming.
    {
        Rng sr(0x5a4c);
        for (int i = 0; i < 18; ++i) {
            const double ang = sr.uniform(0, 2 * kPi);
            const double speed = sr.uniform(32, 58);
            const double life = sr.uniform(0.55, 0.95);
            // The test comes after the three random draws on purpose: a skipped spark still uses
            // up its numbers, so the sparks after it keep their angle, speed and life in each
            // frame.
            if (t > life || f == 0) continue;
            const double u = t / life;
            const double d = 10 + speed * (1 - (1 - u) * (1 - u));
            const double x = c + d * std::cos(ang), y = c + d * std::sin(ang) + 14 * u * u;
            const double tail = 9 * (1 - u) + 1.5;
            const double a = 1 - smooth(0.6, 1.0, u);
            const double tx = x - tail * std::cos(ang), ty = y - tail * std::sin(ang) - 2 * u;
            Pattern streak = linear(tx, ty, x, y);
            streak.stop(0, heat_color(0.7).with_alpha(0)).stop(1, heat_color(1.0 - 0.4 * u).with_alpha(a));
            cairo_new_path(cr);
            cairo_move_to(cr, tx, ty);
            cairo_line_to(cr, x, y);
            cairo_set_source(cr, streak);
            cairo_set_line_width(cr, 2.2 * (1 - 0.4 * u));
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 1.1, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 0.85, a);
            cairo_fill(cr);
        }
    }
}

void draw_blast(Canvas& c) { frame_sheet(c, 128, blast_frame); }

// A soft four-pointed sparkle with a smaller diagonal one behind it.
void draw_star(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 12, cy = 12;
    Pattern glow = radial(cx, cy, 0, cx, cy, 11);
    glow.stop(0, {1, 0.95, 0.7, 0.85}).stop(0.35, {1, 0.85, 0.4, 0.35}).stop(1, {1, 0.8, 0.3, 0});
    cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    sparkle_path(cr, 0, 0, 7.5, 0.22);
    // Cairo stores path points already transformed, so the sparkle stays diagonal although the
    // rotation is gone before the fill.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.93, 0.65, 0.8);
    cairo_fill(cr);
    sparkle_path(cr, cx, cy, 11.5, 0.2);
    Pattern body = radial(cx, cy, 0, cx, cy, 11.5);
    body.stop(0, {1, 1, 1, 1}).stop(0.45, {1, 0.97, 0.8, 1}).stop(1, {1, 0.8, 0.35, 1});
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 2.2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

// The 512 px side is the four 128 px cells that frame_sheet lays out; change the cell size and
// this together.
const Register r_blast("game/blast.png", 512, 512, draw_blast);
const Register r_star("game/star.png", 24, 24, draw_star);

}  // namespace
}  // namespace gen
