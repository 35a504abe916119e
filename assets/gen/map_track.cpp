// The grooved track of a map picture, the shooter seats and the finishing shade.
#include "map_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gen::maps {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRim = kGrooveWidth + 2 * kRimWidth;

// Every path as sub-paths of one cairo path, so crossings merge into one carving.
void trace_all(cairo_t* cr, const MapScene& scene) {
    cairo_new_path(cr);
    for (const Polyline& path : scene.paths) {
        const auto& pts = path.points();
        cairo_move_to(cr, pts.front().x, pts.front().y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    }
}

void stroke_all(cairo_t* cr, const MapScene& scene, double width, const Color& c, double dx = 0, double dy = 0) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    trace_all(cr, scene);
    cairo_set_line_width(cr, width);
    set_color(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The floor in short pieces so its colour can deepen along the way to the hole.
void stroke_floor(cairo_t* cr, const MapScene& scene, double width, const Color& near, const Color& far, double dx,
                  double dy) {
    constexpr double kPiece = 16;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_set_line_width(cr, width);
    for (const Polyline& path : scene.paths) {
        const double len = path.length();
        for (double s = 0; s < len; s += kPiece) {
            const double t = std::pow(std::min(1.0, (s + kPiece / 2) / len), 2.2);
            cairo_new_path(cr);
            const Point a = path.at(s);
            cairo_move_to(cr, a.x, a.y);
            for (double u = s + 4; u < s + kPiece + 2; u += 4) {
                const Point b = path.at(u);
                cairo_line_to(cr, b.x, b.y);
            }
            set_color(cr, mix(near, far, t));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Fine grit on the channel floor, painted through a mask of the channel.
void floor_grit(Canvas& canvas, const MapScene& scene, Rng& rng) {
    cairo_t* cr = canvas.cr();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.width(), canvas.height());
    cairo_t* m = cairo_create(mask);
    cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    trace_all(m, scene);
    cairo_set_line_width(m, kGrooveWidth - 5);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_stroke(m);
    cairo_destroy(m);

    cairo_push_group(cr);
    for (const Polyline& path : scene.paths) {
        for (double s = 0; s < path.length(); s += 2.2) {
            const Point p = path.at(s);
            const Point d = path.tangent(s);
            const double off = rng.uniform(-17, 17);
            cairo_new_path(cr);
            cairo_arc(cr, p.x - d.y * off, p.y + d.x * off, rng.uniform(0.4, 1.2), 0, 2 * kPi);
            if (rng.uniform() < 0.55) {
                cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
            } else {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
            }
            cairo_fill(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
}

// Alpha of the channel drawn into a plain buffer, one byte per pixel, blurred by `soften`.
std::vector<std::uint8_t> channel_alpha(const MapScene& scene, int w, int h, int soften) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    trace_all(m, scene);
    cairo_set_line_width(m, kGrooveWidth);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_stroke(m);
    cairo_destroy(m);
    blur(mask, soften);
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    cairo_surface_destroy(mask);
    return out;
}

// Soft inner shadow under the channel's upper left wall and a faint light on the opposite one:
// the channel minus a blurred copy of itself moved along the light.
void inner_shade(Canvas& canvas, const MapScene& scene) {
    const int w = canvas.width(), h = canvas.height();
    const auto inside = channel_alpha(scene, w, h, 0);
    const auto soft = channel_alpha(scene, w, h, 6);
    // The soft channel seen from (x - dx, y - dy); outside the picture it carries on as it is
    // at the edge, so paths leaving the picture get no shade at the border.
    auto moved = [&](int x, int y, int dx, int dy) {
        const int sx = std::clamp(x - dx, 0, w - 1), sy = std::clamp(y - dy, 0, h - 1);
        return soft[static_cast<std::size_t>(sy) * w + sx] / 255.0;
    };
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double in = inside[static_cast<std::size_t>(y) * w + x] / 255.0;
            if (in <= 0) {
                row[x] = 0;
                continue;
            }
            const double dark = in * (1 - moved(x, y, 3, 4)) * 0.7;
            const double light = in * (1 - moved(x, y, -2, -3)) * 0.22;
            // Premultiplied: black shade over white light.
            const double a = dark + light * (1 - dark);
            const double v = light * (1 - dark);
            const auto A = static_cast<std::uint32_t>(std::lround(a * 255));
            const auto V = static_cast<std::uint32_t>(std::lround(v * 255));
            row[x] = A << 24 | V << 16 | V << 8 | V;
        }
    }
    cairo_surface_mark_dirty(layer);
    cairo_t* cr = canvas.cr();
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
}

// Light from the upper left over a shape that is the current path.
void lit_fill(cairo_t* cr, const Color& base, double x0, double y0, double x1, double y1) {
    Pattern g = linear(x0, y0, x1, y1);
    g.stop(0, base.lighter(0.3)).stop(0.5, base).stop(1, base.darker(0.3));
    cairo_set_source(cr, g);
    cairo_fill(cr);
}

// Where a path first shows: the first arc length inside the picture.
double entry_length(const MapScene& scene, const Polyline& path) {
    for (double s = 0; s < path.length(); s += 1) {
        const Point p = path.at(s);
        if (p.x >= 0 && p.x <= scene.width && p.y >= 0 && p.y <= scene.height) return s;
    }
    return 0;
}

// A stone block straddling the groove where the balls come in, dark underneath.
void paint_gate(Canvas& canvas, const MapScene& scene, const Polyline& path, const TrackColors& c) {
    cairo_t* cr = canvas.cr();
    const double s = entry_length(scene, path) + 24;
    const Point m = path.at(s);
    const Point d = path.tangent(s);
    const double angle = std::atan2(d.y, d.x);
    const double half = kRim / 2 + 7;
    auto block = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, m.x, m.y);
        cairo_rotate(k, angle);
        rounded_rect(k, -20, -half, 30, 2 * half, 6);
        cairo_restore(k);
    };
    // The dark of the tunnel spills onto the groove in front of the block.
    cairo_save(cr);
    cairo_translate(cr, m.x, m.y);
    cairo_rotate(cr, angle);
    ellipse(cr, 10, 0, 22, kGrooveWidth / 2 - 1);
    Pattern dark = linear(10, 0, 32, 0);
    dark.stop(0, {0, 0, 0, 0.55}).stop(1, {0, 0, 0, 0});
    cairo_set_source(cr, dark);
    cairo_fill(cr);
    cairo_restore(cr);

    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* k) { block(k); cairo_fill(k); }, 2.5, 4, 6,
                c.shadow.with_alpha(0.6));
    block(cr);
    lit_fill(cr, c.gate, m.x - half, m.y - half, m.x + half, m.y + half);
    block(cr);
    set_color(cr, c.gate.darker(0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Joints between the blocks of the lintel, and a keystone over the groove.
    cairo_save(cr);
    cairo_translate(cr, m.x, m.y);
    cairo_rotate(cr, angle);
    for (const double v : {-half * 0.62, -half * 0.22, half * 0.22, half * 0.62}) {
        cairo_new_path(cr);
        cairo_move_to(cr, -18, v);
        cairo_line_to(cr, 8, v);
        set_color(cr, c.gate.darker(0.45).with_alpha(0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -18, v + 1.2);
        cairo_line_to(cr, 8, v + 1.2);
        set_color(cr, c.gate.lighter(0.5).with_alpha(0.4));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    rounded_rect(cr, -20, -half, 30, 2 * half, 6);
    cairo_clip(cr);
    rounded_rect(cr, -17, -half + 3, 24, 2 * half - 6, 4);
    set_color(cr, c.gate.lighter(0.45).with_alpha(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A round, dark socket at the end of a groove, where the game puts the hole.
void paint_socket(cairo_t* cr, const Polyline& path, const TrackColors& c) {
    const Point h = path.points().back();
    const double r = 32;
    cairo_new_path(cr);
    cairo_arc(cr, h.x, h.y, r + 3, 0, 2 * kPi);
    Pattern rim = linear(h.x - r, h.y - r, h.x + r, h.y + r);
    rim.stop(0, c.lip.darker(0.35)).stop(1, c.lip.lighter(0.4));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, h.x, h.y, r, 0, 2 * kPi);
    Pattern pit = radial(h.x + 2, h.y + 3, 4, h.x, h.y, r);
    pit.stop(0, hex(0x000000)).stop(0.55, c.floor_far.darker(0.8)).stop(1, c.wall.darker(0.3));
    cairo_set_source(cr, pit);
    cairo_fill(cr);
}

// The paths cut short where the hole stands, so the groove ends inside the socket.
MapScene up_to_holes(const MapScene& scene) {
    MapScene out = scene;
    for (Polyline& path : out.paths) {
        const double end = path.length() - kHoleBack;
        Polyline cut;
        double s = 0;
        const auto& pts = path.points();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (i > 0) s += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
            if (s >= end) break;
            cut.add(pts[i]);
        }
        cut.add(path.at(end));
        path = cut;
    }
    return out;
}

}  // namespace

void paint_track(Canvas& canvas, const MapScene& full, const TrackColors& c) {
    cairo_t* cr = canvas.cr();
    const MapScene scene = up_to_holes(full);
    const int w = canvas.width(), h = canvas.height();
    // Soft shade on the ground around the whole carving.
    drop_shadow(cr, w, h, [&](cairo_t* k) {
        trace_all(k, scene);
        cairo_set_line_width(k, std::max(kRim + 8, c.bank_width + 6));
        cairo_stroke(k);
    }, 2, 3, 10, c.shadow);
    if (c.halo.a > 0) {
        drop_shadow(cr, w, h, [&](cairo_t* k) {
            trace_all(k, scene);
            cairo_set_line_width(k, std::max(kRim, c.bank_width) + 10);
            cairo_stroke(k);
        }, 0, 0, 8, c.halo);
    }
    if (c.bank.a > 0) {
        stroke_all(cr, scene, c.bank_width, c.bank);
        stroke_all(cr, scene, c.bank_width - 6, c.bank.lighter(0.12));
    }
    // Rim: lit on its upper left edge, shaded on the lower right.
    stroke_all(cr, scene, kRim + 2, c.lip.darker(0.35), 1.2, 1.8);
    stroke_all(cr, scene, kRim + 2, c.lip.lighter(0.45), -1, -1.2);
    stroke_all(cr, scene, kRim, c.lip);
    // The channel: the wall in shade, the lower wall catching light, then the rounded floor.
    stroke_all(cr, scene, kGrooveWidth, c.wall);
    stroke_all(cr, scene, kGrooveWidth - 2, mix(c.wall, c.lip, 0.55), 1.6, 2.2);
    stroke_floor(cr, scene, kGrooveWidth - 5, c.floor_near.darker(0.12), c.floor_far.darker(0.12), 1.2, 1.8);
    stroke_floor(cr, scene, kGrooveWidth - 12, c.floor_near, c.floor_far, 1.6, 2.4);
    stroke_floor(cr, scene, kGrooveWidth - 22, c.floor_near.lighter(0.1), c.floor_far.lighter(0.05), 2, 3);
    Rng grit(scene.index * 7919 + 17);
    floor_grit(canvas, scene, grit);
    inner_shade(canvas, scene);
    for (const Polyline& path : scene.paths) paint_socket(cr, path, c);
    for (const Polyline& path : scene.paths) paint_gate(canvas, scene, path, c);
}

void paint_pads(Canvas& canvas, const MapScene& scene, const Color& pad) {
    cairo_t* cr = canvas.cr();
    for (const Point& p : scene.shooters) {
        const double r = 42;
        // A shallow dish in the ground: darker inside, shaded on its upper left, lit lower right.
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
        Pattern dish = radial(p.x + 4, p.y + 5, r * 0.5, p.x, p.y, r);
        dish.stop(0, {0, 0, 0, 0.1}).stop(1, {0, 0, 0, 0.22});
        cairo_set_source(cr, dish);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r - 1.5, 0, 2 * kPi);
        Pattern rim = linear(p.x - r, p.y - r, p.x + r, p.y + r);
        rim.stop(0, {0, 0, 0, 0.45}).stop(0.5, {0, 0, 0, 0.05}).stop(1, pad.lighter(0.6).with_alpha(0.8));
        cairo_set_source(cr, rim);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, r + 3, 0, 2 * kPi);
        set_color(cr, pad.with_alpha(0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void paint_finish(Canvas& canvas, const MapScene& scene) {
    cairo_t* cr = canvas.cr();
    // Darker away from the design area's middle, wherever the picture's own middle lies.
    const Point c = scene.to_picture({240, 400});
    Pattern v = radial(c.x, c.y, 250, c.x, c.y, 640);
    v.stop(0, {0, 0, 0, 0}).stop(1, {0, 0, 0, 0.42});
    cairo_set_source(cr, v);
    cairo_paint(cr);
}

}  // namespace gen::maps
