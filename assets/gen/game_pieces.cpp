// game/*.png: the shooter, hole, track marks, coin, word labels, record banner and pause button.
#include "registry.h"
#include "widgets_game.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
// Draws each still picture of the play field with one function, working mostly from back to front:
// shadow, dark base, gradient faces, then highlights. The constants at the end pair those
// functions with output paths and sizes; many coordinates are literals, so a size and its drawing
// must change together. Outlines needed more than once live in path helpers or lambdas, which lets
// the same shape serve as shadow, fill, stroke or clip. Lettering for the labels and the banner
// goes through candy_text, which has external linkage, unlike the draw functions.
constexpr double kPi = 3.14159265358979323846;
}

// Draws the same text three times at one size and centre, each time with a narrower outline, so a
// band of the previous pass stays visible around the letters. For a label with max_size 34 the
// outline widths are 9.3 for the dark back, 3.74 for the light rim and 1.2 for the face. Changing
// the order would bury the face under the wider passes.
void candy_text(Canvas& canvas, std::string_view text, double cx, double cy, double max_width, double max_size,
                const CandyStyle& style) {
    cairo_t* cr = canvas.cr();
    // Based on the size asked for, not the fitted one, so text that has to shrink keeps its full
    // outline. The floor of 4 takes effect when max_size is below 20.
    const double outline = std::max(4.0, max_size * 0.2);
    // The outline's width is taken off first so that the border has room too: a 160 px label
    // passes 152, less 6.8, which leaves 145.2 for the letters.
    const double size = fit_font_size(cr, text, max_width - outline, max_size);
    const double cap = size * 0.73;
    Pattern fill = linear(0, cy - cap * 0.6, 0, cy + cap * 0.6);
    fill.stop(0, style.top).stop(0.5, mix(style.top, style.bottom, 0.45)).stop(1, style.bottom);

    // Outer dark outline with a soft shadow; a white rim inside it makes the letters pop.
    TextStyle back;
    back.size = size;
    back.fill = style.outline;
    back.outline = style.outline;
    back.outline_width = outline + 2.5;
    back.shadow = {0, 0, 0, 0.45};
    back.shadow_dy = 2.5;
    back.shadow_blur = 4;
    outlined_text(cr, canvas.width(), canvas.height(), text, cx, cy, back);
    TextStyle rim;
    rim.size = size;
    rim.fill = {1, 1, 1, 1};
    rim.outline = mix(style.top, {1, 1, 1, 1}, 0.75);
    rim.outline_width = outline * 0.55;
    // Only the back pass casts a shadow. One from the rim or the face would fall on the passes
    // below it and dirty the letters.
    rim.shadow.a = 0;
    outlined_text(cr, canvas.width(), canvas.height(), text, cx, cy, rim);
    TextStyle face;
    face.size = size;
    // Holds the address of the local gradient, so fill must stay alive until the outlined_text
    // call below has returned.
    face.fill_pattern = &fill;
    face.outline = style.bottom.darker(0.25);
    face.outline_width = 1.2;
    face.shadow.a = 0;
    face.gloss = 0.6;
    outlined_text(cr, canvas.width(), canvas.height(), text, cx, cy, face);
}

namespace {

// ---------------------------------------------------------------- shooter

constexpr int kShooter = 90;
// The collar, the cut, the wall shading and the notch all derive from this radius. The shell's
// plates and seams use literal radii, so they don't follow if it changes.
constexpr double kSeatR = 16.2;  // a little inside the ball, so the ball looks seated

// Sea turtle seen from above, head up; the seat in the middle of its shell is cut through,
// so the held ball shows whether it is drawn under or over the shooter.
void turtle_shape(cairo_t* cr, bool limbs, bool shell) {
    // Both parts are added to whatever path is current, and nothing is painted or cleared here.
    // Callers choose the parts: both for the shadow, limbs alone for the skin, shell alone for the
    // rim.
    const double cx = 45, cy = 45;
    if (limbs) {
        // Front flippers reach out to the sides and sweep back; the back ones are short paddles.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, cx + side * 22, cy - 12);
            // A side of -1 mirrors the flipper, so one set of points serves left and right. The
            // points are transformed as they are added, so the path survives the restore that
            // drops the mirroring.
            cairo_scale(cr, side, 1);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -2, -5);
            cairo_curve_to(cr, 8, -12, 18, -9, 21, 3);
            cairo_curve_to(cr, 22, 8, 19, 10, 15, 7);
            cairo_curve_to(cr, 10, 4, 4, 7, -2, 8);
            cairo_close_path(cr);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, cx + side * 17, cy + 20);
            cairo_scale(cr, side, 1);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -3, -3);
            cairo_curve_to(cr, 6, -4, 13, 4, 12, 11);
            cairo_curve_to(cr, 11, 15, 6, 14, 3, 10);
            cairo_curve_to(cr, 0, 7, -3, 5, -4, 3);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
        // Head and tail.
        ellipse(cr, cx, cy - 32, 10, 11.5);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 5, cy + 26);
        cairo_line_to(cr, cx, cy + 38);
        cairo_line_to(cr, cx + 5, cy + 26);
        cairo_close_path(cr);
    }
    if (shell) ellipse(cr, cx, cy, 29, 31);
}

void draw_shooter(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double cx = 45, cy = 45;
    const Color skin = hex(0x8bc34a), skin_dark = hex(0x33691e);
    const Color shell = hex(0x00897b), shell_dark = hex(0x004d40);

    drop_shadow(cr, kShooter, kShooter,
                [&](cairo_t* c) {
                    // The silhouette is solid, without the seat, but no shadow is left in the
                    // hole: the later clearing step removes whatever has been painted there.
                    turtle_shape(c, true, true);
                    cairo_fill(c);
                },
                1.5, 3, 5, {0.1, 0.05, 0, 0.5});

    // Skin: flippers, head, tail with a dark edge, lighter middle and spots.
    turtle_shape(cr, true, false);
    set_color(cr, skin_dark);
    cairo_set_line_width(cr, 2.4);
    // Stroke first, fill second: the fill covers the inner half of the 2.4 line and leaves a 1.2
    // px edge outside. It also hides edge lines that run through the inside of the filled shape.
    cairo_stroke_preserve(cr);
    Pattern sk = radial(cx - 10, cy - 30, 4, cx, cy, 48);
    sk.stop(0, skin.lighter(0.35)).stop(0.6, skin).stop(1, skin.darker(0.25));
    cairo_set_source(cr, sk);
    cairo_fill(cr);
    {
        cairo_save(cr);
        turtle_shape(cr, true, false);
        cairo_clip(cr);
        Rng rng(0x7a71e);
        for (int i = 0; i < 40; ++i) {
            const double x = rng.uniform(6, 84), y = rng.uniform(4, 88);
            // Skips spots whose centre falls under the shell, using the same 29 by 31 radii as
            // turtle_shape. A spot at (45, 20) gives 25 / 31 = 0.81 and is dropped. The clip set
            // above trims the others to the skin.
            if (std::hypot((x - cx) / 29, (y - cy) / 31) < 1.0) continue;
            ellipse(cr, x, y, rng.uniform(1.0, 2.0), rng.uniform(0.8, 1.6));
            set_color(cr, skin_dark.with_alpha(0.35));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    // Eyes on the sides of the head, looking forward; a smile at the tip.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * 5.6, ey = cy - 35.5;
        ellipse(cr, ex, ey, 3.6, 4.0);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill_preserve(cr);
        set_color(cr, skin_dark);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        // The pupil moves outwards with side and 1 px up, which is forwards for a head that points
        // up.
        cairo_arc(cr, ex + side * 0.6, ey - 1.0, 2.1, 0, 2 * kPi);
        set_color(cr, hex(0x1b1b1b));
        cairo_fill(cr);
        // The glint is offset to the left in both eyes instead of being mirrored, so the light
        // seems to come from one direction.
        cairo_arc(cr, ex + side * 0.6 - 0.7, ey - 1.8, 0.7, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y growing downwards, 216 to 324 degrees is the top of the circle, so the mouth bulges
    // towards the tip of the head.
    cairo_arc(cr, cx, cy - 38, 4.2, kPi * 1.2, kPi * 1.8);
    set_color(cr, skin_dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // Shell: dark rim, scute plates in a ring, a gold collar round the seat.
    turtle_shape(cr, false, true);
    set_color(cr, shell_dark);
    cairo_fill(cr);
    // The dark shape below has radii 29 and 31, so 1.8 px of it remains as a rim.
    ellipse(cr, cx, cy, 27.2, 29.2);
    Pattern sh = radial(cx - 10, cy - 14, 3, cx, cy, 32);
    sh.stop(0, shell.lighter(0.35)).stop(0.55, shell).stop(1, shell.darker(0.35));
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    // Marginal scutes around the edge.
    cairo_save(cr);
    // The short seams below run out to the shell's full 29 by 31 radii; this clip stops them at
    // the dark rim.
    ellipse(cr, cx, cy, 27.2, 29.2);
    cairo_clip(cr);
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * kPi * i / 18;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 23.5 * std::cos(a), cy + 25.2 * std::sin(a));
        cairo_line_to(cr, cx + 29 * std::cos(a), cy + 31 * std::sin(a));
        set_color(cr, shell_dark.with_alpha(0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    ellipse(cr, cx, cy, 23.5, 25.2);
    set_color(cr, shell_dark.with_alpha(0.8));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Six plates between the collar and the marginal ring.
    for (int i = 0; i < 6; ++i) {
        // Each plate spans 60 degrees, starting from the top, less 0.08 radians at either end. The
        // gaps leave room for the dividing lines drawn afterwards at the same angles.
        const double a0 = 2 * kPi * i / 6 - kPi / 2 + 0.08, a1 = 2 * kPi * (i + 1) / 6 - kPi / 2 - 0.08;
        cairo_new_path(cr);
        const int steps = 10;
        for (int k = 0; k <= steps; ++k) {
            const double a = a0 + (a1 - a0) * k / steps;
            cairo_line_to(cr, cx + 21.8 * std::cos(a), cy + 23.4 * std::sin(a));
        }
        // Walks back along the inner edge in the opposite direction, so the outline closes as a
        // band instead of crossing itself.
        for (int k = steps; k >= 0; --k) {
            const double a = a0 + (a1 - a0) * k / steps;
            cairo_line_to(cr, cx + 21.5 * std::cos(a), cy + 21.5 * std::sin(a));
        }
        cairo_close_path(cr);
        // The inner edge sits under the collar; shade each plate towards its outer edge.
        const double am = (a0 + a1) / 2;
        Pattern pl = linear(cx + 19 * std::cos(am), cy + 19 * std::sin(am), cx + 24 * std::cos(am), cy + 24 * std::sin(am));
        pl.stop(0, shell.lighter(0.3)).stop(1, shell.darker(0.1));
        cairo_set_source(cr, pl);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6 - kPi / 2;
        cairo_new_path(cr);
        // The inner end at 19 is hidden later by the collar, which reaches 16.2 + 4.6 = 20.8.
        cairo_move_to(cr, cx + 19 * std::cos(a), cy + 19 * std::sin(a));
        cairo_line_to(cr, cx + 23.5 * std::cos(a), cy + 25.2 * std::sin(a));
        set_color(cr, shell_dark.with_alpha(0.8));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Sheen on the upper left of the shell.
    ellipse(cr, cx - 9, cy - 15, 13, 8);
    Pattern gl = linear(0, cy - 24, 0, cy - 8);
    gl.stop(0, {1, 1, 1, 0.35}).stop(1, {1, 1, 1, 0});
    cairo_set_source(cr, gl);
    cairo_fill(cr);

    // Gold collar.
    cairo_new_path(cr);
    // Full discs are enough for the collar, as the middle is cut out below. The dark one reaches
    // 20.8 and the gold one 20.0, which leaves a 0.8 px outline.
    cairo_arc(cr, cx, cy, kSeatR + 4.6, 0, 2 * kPi);
    set_color(cr, hex(0x5d3a00));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, kSeatR + 3.8, 0, 2 * kPi);
    Pattern gold = linear(cx - 20, cy - 20, cx + 20, cy + 20);
    gold.stop(0, hex(0xfff3b0)).stop(0.45, hex(0xf2c14e)).stop(1, hex(0x9a6a12));
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    // Cut the seat, then shade its inner wall so a ball in it looks sunk in.
    cairo_save(cr);
    // Erases to full transparency, so this has to follow the shadow, skin, shell and collar. The
    // save and restore around it bring back the normal operator; without them the shading below
    // would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, kSeatR, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kSeatR, 0, 2 * kPi);
    // The clear inner circle, radius 11.7, is shifted to the lower right, which makes the dark
    // band widest at the upper left. The middle stays transparent, so a ball drawn beneath still
    // shows.
    Pattern wall = radial(cx + 1.5, cy + 2, kSeatR - 4.5, cx, cy, kSeatR);
    wall.stop(0, {0, 0, 0, 0}).stop(1, {0.1, 0.05, 0, 0.55});
    cairo_set_source(cr, wall);
    cairo_fill(cr);
    cairo_new_path(cr);
    // From 18 to 162 degrees is the lower half here, so the light catches the near lip of the
    // collar.
    cairo_arc(cr, cx, cy, kSeatR + 0.4, kPi * 0.1, kPi * 0.9);
    cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Small aiming notch at the front of the collar.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 3.2, cy - kSeatR - 3.6);
    // The tip is 4.6 px above the base and points the same way as the head.
    cairo_line_to(cr, cx, cy - kSeatR - 8.2);
    cairo_line_to(cr, cx + 3.2, cy - kSeatR - 3.6);
    cairo_close_path(cr);
    set_color(cr, hex(0x5d3a00));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xffe082));
    cairo_fill(cr);
}

// A soft golden glow ring with a bright inner line, drawn under the active shooter.
constexpr int kActive = 112;
void draw_shooter_active(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The ring radius of 45 used below is half of kShooter, so the ring meets the edge of the
    // shooter's image when the two share a centre.
    const double c = kActive / 2.0;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kActive, kActive);
    cairo_t* l = cairo_create(layer);
    cairo_arc(l, c, c, 45, 0, 2 * kPi);
    cairo_set_line_width(l, 9);
    cairo_set_source_rgba(l, 1, 0.85, 0.3, 0.9);
    cairo_stroke(l);
    cairo_destroy(l);
    // The blur acts on a surface of its own, so the crisp lines added afterwards on the canvas
    // stay sharp.
    blur(layer, 8);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 45, 0, 2 * kPi);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 0.93, 0.6, 0.95);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 45, 0, 2 * kPi);
    // The 1.2 white line runs down the middle of the 3 px gold one, leaving 0.9 px of gold on
    // either side.
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    // Four sparkles round the ring, so it reads as "selected" even when still.
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        sparkle_path(cr, c + 45 * std::cos(a), c + 45 * std::sin(a), 6, 0.22);
        cairo_set_source_rgba(cr, 1, 1, 0.92, 1);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- hole

void draw_hole(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double c = 30;
    drop_shadow(cr, 60, 60,
                [&](cairo_t* k) {
                    cairo_arc(k, c, c, 27, 0, 2 * kPi);
                    cairo_fill(k);
                },
                0.5, 2, 3, {0.15, 0.08, 0, 0.55});
    // A ring of rounded stones.
    const int n = 11;
    Rng rng(0x401e);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 26.5, 0, 2 * kPi);
    // This dark disc shows through the gaps between the stones as the joint colour.
    set_color(cr, hex(0x3e3228));
    cairo_fill(cr);
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * kPi * i / n + 0.05, a1 = 2 * kPi * (i + 1) / n - 0.05;
        // The outer radius varies between 26.7 and 28.1, which makes the rim uneven. The inner one
        // is fixed, because the pit's edge has to cover it evenly.
        const double ro = 27.5 + rng.uniform(-0.8, 0.6), ri = 19.0;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, ro, a0, a1);
        // Must run backwards: cairo_arc with a smaller end angle would go the long way round the
        // ring rather than back along this stone.
        cairo_arc_negative(cr, c, c, ri, a1, a0);
        cairo_close_path(cr);
        const double am = (a0 + a1) / 2;
        const double shade = rng.uniform(-0.08, 0.08);
        // shade stays within 0.08 either way, so the mix factor runs from 0.18 to 0.82 and never
        // leaves the range between the two colours.
        const Color stone = mix(hex(0xbcae98), hex(0x8e8170), 0.5 + shade * 4);
        // Light from the upper left: stones on that side are brighter on top.
        Pattern g = radial(c + 23 * std::cos(am) - 3, c + 23 * std::sin(am) - 3, 0.5, c + 23 * std::cos(am),
                           c + 23 * std::sin(am), 7);
        g.stop(0, stone.lighter(0.45)).stop(0.6, stone).stop(1, stone.darker(0.3));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x3e3228, 0.8));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Overall light from the upper left over the rim.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 27.5, 0, 2 * kPi);
    // The inner circle runs against the outer one, so under cairo's default winding rule the
    // middle stays empty and the light falls on the stones alone.
    cairo_arc_negative(cr, c, c, 19, 2 * kPi, 0);
    Pattern lit = linear(c - 20, c - 20, c + 20, c + 20);
    lit.stop(0, {1, 0.97, 0.88, 0.25}).stop(0.5, {1, 1, 1, 0}).stop(1, {0.1, 0.05, 0, 0.3});
    cairo_set_source(cr, lit);
    cairo_fill(cr);
    // The pit: black, with the far (lower) inner wall catching a little light.
    cairo_new_path(cr);
    // Slightly larger than the stones' inner radius of 19, so their inner ends are covered without
    // a gap.
    cairo_arc(cr, c, c, 19.2, 0, 2 * kPi);
    // The dark centre is shifted up and left, which stretches the brown end of the gradient along
    // the lower right wall.
    Pattern pit = radial(c - 1.5, c - 3, 2, c, c, 19.2);
    pit.stop(0, hex(0x000000)).stop(0.62, hex(0x07040a)).stop(0.88, hex(0x1e1610)).stop(1, hex(0x3a2c20));
    cairo_set_source(cr, pit);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 18.2, kPi * 0.15, kPi * 0.85);
    cairo_set_source_rgba(cr, 0.8, 0.65, 0.45, 0.35);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A dark arc from 198 to 315 degrees, over the top of the pit, reads as the shadow of the near
    // rim and balances the light arc below.
    cairo_arc(cr, c, c, 19.4, kPi * 1.1, kPi * 1.75);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- track marks

void draw_arrow(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Starts its own path on the context it is given, so the shadow and the arrow itself can share
    // it. The fourth point, at x = 8.5, makes the dent in the back.
    auto chevron = [](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, 5, 3);
        cairo_line_to(k, 19, 8);
        cairo_line_to(k, 5, 13);
        cairo_line_to(k, 8.5, 8);
        cairo_close_path(k);
    };
    drop_shadow(cr, 24, 16,
                [&](cairo_t* k) {
                    chevron(k);
                    // The arrow gets an outline outside its shape, so the shadow is widened by a
                    // stroke too; a plain fill would give one that is too small.
                    cairo_set_line_width(k, 2.5);
                    cairo_fill_preserve(k);
                    cairo_stroke(k);
                },
                0.5, 1, 2, {0.2, 0.1, 0, 0.45});
    chevron(cr);
    set_color(cr, hex(0x6d4c2a));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    Pattern g = linear(0, 3, 0, 13);
    g.stop(0, hex(0xfffbe8)).stop(1, hex(0xf1d08a));
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

void draw_dot(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 4, 4, 3.3, 0, 2 * kPi);
    set_color(cr, hex(0x6d4c2a, 0.85));
    cairo_fill(cr);
    // The light disc is 0.9 px smaller than the dark one, which leaves a rim that keeps the dot
    // visible on a pale track.
    cairo_arc(cr, 4, 4, 2.4, 0, 2 * kPi);
    Pattern g = radial(3.3, 3.2, 0.2, 4, 4, 2.4);
    g.stop(0, hex(0xffffff)).stop(1, hex(0xf1d08a));
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- coin

void draw_coin(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The coin is a stack of shrinking discs with radii 17.5, 16.5, 14.3 and 13.5; each leaves a
    // ring of the one below showing.
    const double c = 20, r = 17.5;
    drop_shadow(cr, 40, 40,
                [&](cairo_t* k) {
                    cairo_arc(k, c, c, r, 0, 2 * kPi);
                    cairo_fill(k);
                },
                0.5, 1.5, 2, {0.2, 0.1, 0, 0.5});
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    set_color(cr, hex(0x7a4a00));
    cairo_fill(cr);
    // Milled edge.
    cairo_arc(cr, c, c, r - 1, 0, 2 * kPi);
    Pattern edge = linear(c - r, c - r, c + r, c + r);
    edge.stop(0, hex(0xfff1a8)).stop(0.5, hex(0xf0b429)).stop(1, hex(0xa86b00));
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * kPi * i / 40;
        cairo_new_path(cr);
        cairo_move_to(cr, c + (r - 1) * std::cos(a), c + (r - 1) * std::sin(a));
        // The ridges, one every 9 degrees, end at 17.5 - 3.2 = 14.3, exactly where the step's disc
        // begins.
        cairo_line_to(cr, c + (r - 3.2) * std::cos(a), c + (r - 3.2) * std::sin(a));
        cairo_set_source_rgba(cr, 0.45, 0.25, 0, 0.35);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Face, a step lower than the edge.
    const double fr = r - 4;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, fr + 0.8, 0, 2 * kPi);
    Pattern step = linear(c - fr, c - fr, c + fr, c + fr);
    // Dark at the upper left and light at the lower right, the reverse of the edge's gradient.
    // This makes the face look sunk below the rim.
    step.stop(0, hex(0x9a6200)).stop(1, hex(0xfff0a0));
    cairo_set_source(cr, step);
    cairo_fill(cr);
    cairo_arc(cr, c, c, fr, 0, 2 * kPi);
    Pattern face = radial(c - 5, c - 6, 1, c, c, fr * 1.1);
    face.stop(0, hex(0xfff6b8)).stop(0.5, hex(0xffcc33)).stop(1, hex(0xe09000));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // Embossed star: a light lower edge and a darker face give it relief.
    auto star = [&](double dx, double dy) {
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            const double rr = i % 2 == 0 ? 9.2 : 4.0;
            // Ten points 36 degrees apart alternate between the radii 9.2 and 4.0. The star
            // reaches 9.2 up but about 7.4 down, so the extra 0.8 centres it by eye.
            cairo_line_to(cr, c + dx + rr * std::cos(a), c + 0.8 + dy + rr * std::sin(a));
        }
        cairo_close_path(cr);
    };
    // The light copy goes down first, shifted to the lower right. The dark star then covers all
    // but a thin edge of it, which gives the relief.
    star(0.8, 0.9);
    set_color(cr, hex(0xfff6c8));
    cairo_fill(cr);
    star(0, 0);
    Pattern sf = linear(0, c - 9, 0, c + 9);
    sf.stop(0, hex(0xc77f00)).stop(1, hex(0xf2a900));
    cairo_set_source(cr, sf);
    cairo_fill(cr);
    // Shine.
    cairo_save(cr);
    cairo_arc(cr, c, c, r - 1, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, c - 14, c + 2);
    cairo_line_to(cr, c + 2, c - 14);
    cairo_line_to(cr, c + 7, c - 9);
    cairo_line_to(cr, c - 9, c + 7);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    sparkle_path(cr, c - 8, c - 9, 4.5, 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- labels

constexpr int kLabelW = 160, kLabelH = 50;

void label(Canvas& c, std::string_view text, std::uint32_t top, std::uint32_t bottom, std::uint32_t outline) {
    // The braces fill CandyStyle by position, so the order top, bottom, outline matters. Width and
    // height come from the canvas, so a label can be widened at its registration alone; 4 px stay
    // free on each side.
    candy_text(c, text, c.width() / 2.0, c.height() / 2.0, c.width() - 8, 34, {hex(top), hex(bottom), hex(outline)});
}

void draw_label_chain(Canvas& c) { label(c, "Chain", 0xfff176, 0xff8f00, 0x5d2600); }
void draw_label_combo(Canvas& c) { label(c, "Combo", 0xff9ee0, 0xe0208c, 0x4a0030); }
void draw_label_coin(Canvas& c) { label(c, "Coin", 0xfff8b0, 0xe8a400, 0x5a3600); }
void draw_label_riptide(Canvas& c) { label(c, "Riptide", 0xa8fff0, 0x00a8b8, 0x00363e); }
void draw_label_deadcalm(Canvas& c) { label(c, "Dead Calm", 0xd8ecff, 0x4a7cff, 0x0f1d5c); }

// ---------------------------------------------------------------- new record banner

void draw_new_record(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = 300;
    const double bx0 = 46, bx1 = w - 46, top = 20, bh = 42, arch = 6;
    const Color red = hex(0xe53935), red_dark = hex(0x7f0f12);

    // Band arched upwards in the middle.
    auto band = [&](cairo_t* k) {
        cairo_new_path(k);
        cairo_move_to(k, bx0, top);
        // A cubic with both control points raised equally peaks at three quarters of that height:
        // 0.75 * 1.3 * 6 is 5.85, so the factor 1.3 makes the rise come out close to arch.
        cairo_curve_to(k, bx0 + 70, top - arch * 1.3, bx1 - 70, top - arch * 1.3, bx1, top);
        cairo_line_to(k, bx1, top + bh);
        // The lower edge uses the same lift from right to left, so the band keeps its height of 42
        // along the whole arch.
        cairo_curve_to(k, bx1 - 70, top + bh - arch * 1.3, bx0 + 70, top + bh - arch * 1.3, bx0, top + bh);
        cairo_close_path(k);
    };
    // Tails behind the band's ends, lower down, with swallowtail notches.
    const double ty0 = top + 12, ty1 = top + bh + 12, tin = 16;
    auto tail = [&](cairo_t* k, int side) {
        // The tail reaches 16 px behind the band, which is painted later and hides the joint.
        const double inner = side < 0 ? bx0 + tin : bx1 - tin;
        const double outer = side < 0 ? 6 : w - 6;
        cairo_new_path(k);
        cairo_move_to(k, inner, ty0);
        cairo_line_to(k, outer, ty0);
        // Subtracting side * 13 moves the notch towards the middle on both ends: x = 19 on the
        // left and 281 on the right.
        cairo_line_to(k, outer - side * 13, (ty0 + ty1) / 2);
        cairo_line_to(k, outer, ty1);
        cairo_line_to(k, inner, ty1);
        cairo_close_path(k);
    };
    // The fold where the band turns back into the tail.
    auto fold = [&](cairo_t* k, int side) {
        const double x = side < 0 ? bx0 : bx1;
        const double xi = side < 0 ? bx0 + tin : bx1 - tin;
        cairo_new_path(k);
        cairo_move_to(k, x, top + bh);
        cairo_line_to(k, xi, ty1);
        // At this x the band's lower edge has already risen by about 1.7 px, so going up 2 tucks
        // the fold under it and leaves no gap.
        cairo_line_to(k, xi, top + bh - 2);
        cairo_close_path(k);
    };
    drop_shadow(cr, 300, 90,
                [&](cairo_t* k) {
                    // Each shape is filled by itself because tail and band start a new path, which
                    // would throw away a shape not yet painted. The fold needs no shadow of its
                    // own, as it lies within the tail.
                    tail(k, -1);
                    cairo_fill(k);
                    tail(k, 1);
                    cairo_fill(k);
                    band(k);
                    cairo_fill(k);
                },
                0, 3, 5, {0.15, 0, 0, 0.5});
    for (int side = -1; side <= 1; side += 2) {
        tail(cr, side);
        Pattern g = linear(0, ty0, 0, ty1);
        g.stop(0, red.darker(0.15)).stop(1, red.darker(0.45));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, red_dark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Stitching along the tail.
        const double inner = side < 0 ? bx0 + tin : bx1 - tin;
        for (double yy : {ty0 + 4.5, ty1 - 4.5}) {
            cairo_new_path(cr);
            cairo_move_to(cr, inner, yy);
            cairo_line_to(cr, side < 0 ? 12 : w - 12, yy);
            const double d[] = {3, 3};
            cairo_set_dash(cr, d, 2, 0);
            cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.55);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // Turns dashing off again; without this the fold's outline and the later strokes would
            // come out dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        // Painted over the tail and before the band, so the band's edge covers the top of the
        // triangle.
        fold(cr, side);
        set_color(cr, red_dark.darker(0.15));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    band(cr);
    {
        // Starts at top - arch, not top, because the middle of the band rises that far.
        Pattern g = linear(0, top - arch, 0, top + bh);
        g.stop(0, red.lighter(0.3)).stop(0.5, red).stop(1, red.darker(0.3));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        set_color(cr, red_dark);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // Gold piping along both edges, and a sheen over the upper half.
    cairo_save(cr);
    // The stroke above used up the path, so it is built again for the clip. The clip then gives
    // the plain sheen rectangle below the band's curved top.
    band(cr);
    cairo_clip(cr);
    for (const double off : {4.0, bh - 4.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, bx0, top + off);
        cairo_curve_to(cr, bx0 + 70, top + off - arch * 1.3, bx1 - 70, top + off - arch * 1.3, bx1, top + off);
        set_color(cr, hex(0xffd54f));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, w, top + bh / 2 - 4);
    Pattern sh = linear(0, top - arch, 0, top + bh / 2 - 4);
    sh.stop(0, {1, 1, 1, 0.35}).stop(1, {1, 1, 1, 0.03});
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_restore(cr);

    // The text sits 3 px above the flat middle, a compromise: the arch lifts the band by almost 6
    // px in the centre and hardly at all at its ends. The width of 208 - 12 = 196 keeps it off the
    // band's ends.
    candy_text(canvas, "New Record!", w / 2, top + bh / 2 - 3, bx1 - bx0 - 12, 32,
               {hex(0xfffbd0), hex(0xffb300), hex(0x4a1200)});

    // A few sparkles for celebration.
    const double sp[][3] = {{30, 16, 8}, {272, 14, 9}, {70, 80, 5}, {236, 81, 6}, {150, 7, 5}};
    for (const auto& s : sp) {
        // The three numbers in a row are x, y and arm length.
        sparkle_path(cr, s[0], s[1], s[2], 0.22);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, 1);
        cairo_fill_preserve(cr);
        set_color(cr, hex(0x8a5a00, 0.6));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------- pause button

// Round glossy button in the same build as the menu's round buttons, with white bars.
void draw_pause(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The centre is 1 px above the tile's middle, which leaves more room below for the shadow.
    const double cx = 30, cy = 29, r = 24;
    const Color base = hex(0x1e88e5);
    drop_shadow(cr, 60, 60,
                [&](cairo_t* k) {
                    cairo_arc(k, cx, cy + 1, r, 0, 2 * kPi);
                    cairo_fill(k);
                },
                0, 2.5, 4, {0, 0, 0, 0.5});
    cairo_new_path(cr);
    // This dark disc sits lower than the face and shows as the button's thickness: about 4.5 px of
    // it at the bottom, ending at 54.5 against the face's 50, but just 0.5 px at the top.
    cairo_arc(cr, cx, cy + 1.5, r, 0, 2 * kPi);
    set_color(cr, base.darker(0.55));
    cairo_fill(cr);
    const double fr = r - 2.5, fy = cy - 0.5;
    cairo_arc(cr, cx, fy, fr + 1.2, 0, 2 * kPi);
    set_color(cr, base.darker(0.3));
    cairo_fill(cr);
    cairo_arc(cr, cx, fy, fr, 0, 2 * kPi);
    Pattern face = linear(0, fy - fr, 0, fy + fr);
    face.stop(0, base.lighter(0.35)).stop(0.5, base).stop(1, base.darker(0.12));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, cx, fy, fr, 0, 2 * kPi);
    // cairo_paint below covers the whole canvas, so without this clip the glow would spill past
    // the round face. The clip trims the sheen as well.
    cairo_clip(cr);
    Pattern glow = radial(cx, fy + fr, 0, cx, fy + fr, fr * 0.9);
    glow.stop(0, base.lighter(0.5).with_alpha(0.75)).stop(1, base.lighter(0.5).with_alpha(0));
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    ellipse(cr, cx, fy - fr * 0.42, fr * 0.8, fr * 0.52);
    Pattern sheen = linear(0, fy - fr, 0, fy);
    sheen.stop(0, {1, 1, 1, 0.62}).stop(0.6, {1, 1, 1, 0.22}).stop(1, {1, 1, 1, 0.03});
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_restore(cr);
    // Two bars with a dark outline and a drop shadow.
    auto bars = [&](cairo_t* k, double grow) {
        for (int side = -1; side <= 1; side += 2) {
            // grow widens a bar on all four sides and rounds its corners to match, so the outline
            // is even. The bars are 4.6 px apart; with a grow of 1.5 the gap is still 1.6, so the
            // dark outlines don't run together.
            rounded_rect(k, cx + side * 5.5 - 3.2 - grow, fy - 9 - grow, 6.4 + 2 * grow, 18 + 2 * grow, 1.8 + grow);
        }
        cairo_fill(k);
    };
    drop_shadow(cr, 60, 60, [&](cairo_t* k) { bars(k, 1.5); }, 0, 1.5, 2, {0, 0, 0, 0.45});
    set_color(cr, base.darker(0.6));
    // The bars are filled with the current source, so the colour must be set before each call. The
    // larger dark pair goes first and the white pair covers its middle.
    bars(cr, 1.5);
    Pattern bf = linear(0, fy - 9, 0, fy + 9);
    bf.stop(0, {1, 1, 1, 1}).stop(1, {0.86, 0.9, 0.95, 1});
    cairo_set_source(cr, bf);
    bars(cr, 0);
}

// The sizes given here must agree with the coordinates in the draw functions and with the sizes
// some of them pass to drop_shadow, such as 300 by 90 for the banner.
const Register r_shooter("game/shooter.png", kShooter, kShooter, draw_shooter);
const Register r_active("game/shooter_active.png", kActive, kActive, draw_shooter_active);
const Register r_hole("game/hole.png", 60, 60, draw_hole);
const Register r_arrow("game/arrow.png", 24, 16, draw_arrow);
const Register r_dot("game/dot.png", 8, 8, draw_dot);
const Register r_coin("game/coin.png", 40, 40, draw_coin);
const Register r_chain("game/label_chain.png", kLabelW, kLabelH, draw_label_chain);
const Register r_combo("game/label_combo.png", kLabelW, kLabelH, draw_label_combo);
const Register r_lcoin("game/label_coin.png", kLabelW, kLabelH, draw_label_coin);
const Register r_riptide("game/label_riptide.png", kLabelW, kLabelH, draw_label_riptide);
// Wider than the other labels for its longer text: the letters and their outline get 182 px
// instead of 152, so they need to shrink less.
const Register r_deadcalm("game/label_deadcalm.png", 190, kLabelH, draw_label_deadcalm);
const Register r_record("game/new_record.png", 300, 90, draw_new_record);
const Register r_pause("game/pause.png", 60, 60, draw_pause);

}  // namespace
}  // namespace gen
