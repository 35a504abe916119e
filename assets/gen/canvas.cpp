#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace gen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The white end carries this colour's own alpha, so mixing moves r, g and b but leaves the opacity
// as it was. A channel of 0.2 with t = 0.5 becomes 0.6.
Color Color::lighter(double t) const { return mix(*this, {1, 1, 1, a}, t); }
Color Color::darker(double t) const { return mix(*this, {0, 0, 0, a}, t); }

// Takes one byte per channel and ignores the top eight bits: 0xff8000 gives r = 1, g = 128/255
// (about 0.502) and b = 0.
Color hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Alpha is interpolated like the other channels and t is not clamped, so a t outside 0 to 1 runs
// past the end colours.
Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void set_color(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Members are initialised in the order the class declares them, so surface_ must stay declared
// before cr_, which is created from it. The round caps and joins set here are the defaults that
// drawing code starts from.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool save_png(cairo_surface_t* surface, const std::filesystem::path& root, const std::string& relative) {
    // The relative name may contain folders, so the folder to create comes from the joined path
    // and not from root.
    const std::filesystem::path file = root / relative;
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a folder that already exists is
    // not an error.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "asset_gen: cannot create %s: %s\n", file.parent_path().string().c_str(), ec.message().c_str());
        return false;
    }
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "asset_gen: cannot write %s: %s\n", file.string().c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

Pattern& Pattern::stop(double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p_, offset, c.r, c.g, c.b, c.a);
    return *this;
}

// Pattern cannot be copied, so this works by returning a temporary that is built directly in the
// caller's variable.
Pattern linear(double x0, double y0, double x1, double y1) { return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1)); }

Pattern radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return Pattern(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

// Goes round clockwise from the top right corner; cairo_arc adds the straight edge from the end of
// the previous corner by itself. The radius is capped at half the shorter side so that corners
// cannot overlap: a 10 by 4 box with radius 5 gets 2.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) { rounded_rect(cr, x, y, w, h, h / 2); }

// Scales a unit circle. The points are stored already transformed, so after the restore a stroke
// has even width all round. Neither radius may be 0, because cairo rejects a scale of 0 and puts
// the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

namespace {

// One sliding-window pass along rows (or columns when `vertical`), zero outside the image.
void box_pass(std::uint8_t* data, int width, int height, int stride, int radius, bool vertical) {
    const int lines = vertical ? width : height;
    const int count = vertical ? height : width;
    const int window = 2 * radius + 1;
    // The result is written over the source, so the line is copied first; the sums must add and
    // drop original values, not ones already averaged.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(count) * 4);
    for (int l = 0; l < lines; ++l) {
        auto px = [&](int i) -> std::uint8_t* {
            return vertical ? data + static_cast<std::ptrdiff_t>(i) * stride + l * 4
                            : data + static_cast<std::ptrdiff_t>(l) * stride + i * 4;
        };
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i) * 4 + c] = px(i)[c];
        // Starts with the window centred on pixel 0, which covers pixels 0 to radius; the half
        // hanging over the edge counts as zero.
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = 0; i <= radius && i < count; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<std::size_t>(i) * 4 + c];
        for (int i = 0; i < count; ++i) {
            std::uint8_t* p = px(i);
            // Adding half the window rounds to nearest. The divisor stays the full window even at
            // the borders, so ink fades out there. With radius 1, a lone value of 255 becomes 85
            // on three pixels.
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + window / 2) / window);
            // Moves the window on to i + 1. With radius 2 and i = 4, pixel 7 comes in and pixel 2
            // goes out, leaving 3 to 7. A dropped value was added earlier, so the unsigned sum
            // cannot fall below zero.
            const int add = i + radius + 1;
            const int drop = i - radius;
            for (int c = 0; c < 4; ++c) {
                if (add < count) sum[c] += line[static_cast<std::size_t>(add) * 4 + c];
                if (drop >= 0) sum[c] -= line[static_cast<std::size_t>(drop) * 4 + c];
            }
        }
    }
}

}  // namespace

void blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    // Cairo must finish its pending drawing before the pixels are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three box passes of half the radius each approximate a gaussian.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(data, w, h, stride, r, false);
        box_pass(data, w, h, stride, r, true);
    }
    cairo_surface_mark_dirty(surface);
}


void drop_shadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                 int blur_radius, const Color& color) {
    // The shape is recorded first, so that only the part of the canvas it inks, and the reach of
    // the blur around it, is drawn and blurred: small shapes on big pictures cost little.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rcr = cairo_create(recording);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(rcr, &m);
    cairo_set_line_cap(rcr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(rcr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(rcr, 0, 0, 0, 1);
    shape(rcr);
    cairo_destroy(rcr);
    double ix = 0, iy = 0, iw = 0, ih = 0;
    cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
    const int reach = 2 * blur_radius + 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(ix)) - reach);
    const int y0 = std::max(0, static_cast<int>(std::floor(iy)) - reach);
    const int x1 = std::min(width, static_cast<int>(std::ceil(ix + iw)) + reach);
    const int y1 = std::min(height, static_cast<int>(std::ceil(iy + ih)) + reach);
    if (x1 > x0 && y1 > y0) {
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        cairo_t* lcr = cairo_create(layer);
        cairo_set_source_surface(lcr, recording, -x0, -y0);
        cairo_paint(lcr);
        cairo_destroy(lcr);
        blur(layer, blur_radius);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        set_color(cr, color);
        cairo_mask_surface(cr, layer, x0 + dx, y0 + dy);
        cairo_restore(cr);
        cairo_surface_destroy(layer);
    }
    cairo_surface_destroy(recording);
}

void glossy_highlight(cairo_t* cr, double x, double y, double w, double h, double radius, double strength) {
    cairo_save(cr);
    // The gap to the box edge is 8% of the height but at least 2: a height of 50 gives 4, a height
    // of 10 gives 2. The corner radius shrinks by the same amount so that the curves stay
    // parallel.
    const double inset = std::max(2.0, h * 0.08);
    const double gh = h * 0.5;
    rounded_rect(cr, x + inset, y + inset * 0.7, w - 2 * inset, gh, std::max(0.0, radius - inset));
    Pattern p = linear(0, y, 0, y + gh + inset);
    p.stop(0, {1, 1, 1, strength}).stop(0.55, {1, 1, 1, strength * 0.35}).stop(1, {1, 1, 1, 0.02});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Steps by half the angle between tips, beginning at -90 degrees, which is up because y
        // grows downwards. Even steps are tips and odd ones are notches.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Appends the outline of the mark around (cx, cy), with s as the nominal half-size; None adds
// nothing.
void mark_path(cairo_t* cr, Mark mark, double cx, double cy, double s) {
    switch (mark) {
        case Mark::None: break;
        case Mark::Dot:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * kPi);
            break;
        case Mark::Ring:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.8, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            // The inner circle runs the opposite way, so the ring keeps its hole under the winding
            // rule as well as the even-odd one.
            cairo_arc_negative(cr, cx, cy, s * 0.45, 2 * kPi, 0);
            break;
        case Mark::Triangle:
            cairo_move_to(cr, cx, cy - s * 0.9);
            cairo_line_to(cr, cx + s * 0.85, cy + s * 0.6);
            cairo_line_to(cr, cx - s * 0.85, cy + s * 0.6);
            cairo_close_path(cr);
            break;
        case Mark::Square: rounded_rect(cr, cx - s * 0.6, cy - s * 0.6, s * 1.2, s * 1.2, s * 0.15); break;
        case Mark::Diamond:
            cairo_move_to(cr, cx, cy - s * 0.9);
            cairo_line_to(cr, cx + s * 0.65, cy);
            cairo_line_to(cr, cx, cy + s * 0.9);
            cairo_line_to(cr, cx - s * 0.65, cy);
            cairo_close_path(cr);
            break;
        case Mark::Star: star_path(cr, cx, cy, s * 0.95, s * 0.42, 5); break;
        case Mark::Cross: {
            // t is half the thickness of an arm and l its reach from the centre: s = 10 gives 2.8
            // and 8. The twelve corners run clockwise from the top left of the upper arm.
            const double t = s * 0.28;
            const double l = s * 0.8;
            cairo_move_to(cr, cx - t, cy - l);
            cairo_line_to(cr, cx + t, cy - l);
            cairo_line_to(cr, cx + t, cy - t);
            cairo_line_to(cr, cx + l, cy - t);
            cairo_line_to(cr, cx + l, cy + t);
            cairo_line_to(cr, cx + t, cy + t);
            cairo_line_to(cr, cx + t, cy + l);
            cairo_line_to(cr, cx - t, cy + l);
            cairo_line_to(cr, cx - t, cy + t);
            cairo_line_to(cr, cx - l, cy + t);
            cairo_line_to(cr, cx - l, cy - t);
            cairo_line_to(cr, cx - t, cy - t);
            cairo_close_path(cr);
            break;
        }
    }
}

}  // namespace

// Layers go on from back to front, so their order matters. Sizes follow r, except the rim, which
// is 1 unit wide. A path the caller had pending is discarded.
void glossy_ball(cairo_t* cr, double cx, double cy, double r, const Color& base, Mark mark) {
    cairo_save(cr);
    // Body: light from the upper left, deep shade at the lower right rim.
    {
        Pattern body = radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.02);
        body.stop(0, base.lighter(0.55)).stop(0.35, base.lighter(0.1)).stop(0.8, base.darker(0.25)).stop(1, base.darker(0.55));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_source(cr, body);
        cairo_fill(cr);
    }
    // Embossed mark: dark inset with a light lower edge.
    if (mark != Mark::None) {
        const double s = r * 0.42;
        cairo_new_path(cr);
        // The pale copy goes first, shifted right and down, so that the dark copy on top leaves a
        // light sliver at the lower right.
        mark_path(cr, mark, cx + r * 0.04, cy + r * 0.06, s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        set_color(cr, base.lighter(0.45).with_alpha(0.55));
        cairo_fill(cr);
        cairo_new_path(cr);
        mark_path(cr, mark, cx, cy, s);
        set_color(cr, base.darker(0.55).with_alpha(0.75));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    // Bounce light along the bottom edge.
    {
        Pattern bounce = radial(cx, cy + r * 0.95, 0, cx, cy + r * 0.95, r * 0.75);
        bounce.stop(0, base.lighter(0.5).with_alpha(0.55)).stop(1, base.with_alpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_source(cr, bounce);
        cairo_fill(cr);
    }
    // Bright highlight where the light hits.
    {
        const double hx = cx - r * 0.36;
        const double hy = cy - r * 0.42;
        Pattern shine = radial(hx, hy, 0, hx, hy, r * 0.5);
        shine.stop(0, {1, 1, 1, 0.95}).stop(0.35, {1, 1, 1, 0.6}).stop(1, {1, 1, 1, 0});
        cairo_new_path(cr);
        ellipse(cr, hx, hy, r * 0.5, r * 0.4);
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse(cr, hx - r * 0.04, hy - r * 0.05, r * 0.14, r * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
    // Thin rim so balls read against any background.
    cairo_new_path(cr);
    // Half the line width is taken off the radius, so the outer edge of the rim ends exactly at r.
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * kPi);
    set_color(cr, base.darker(0.65).with_alpha(0.6));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void set_font(cairo_t* cr, double size, Weight weight) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, std::string_view text) {
    // Cairo wants a terminated string, which a string_view does not promise. The font must be set
    // beforehand. The result is the advance, which counts spaces at the end, not the width of the
    // ink.
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Measures once at size 100 and scales, since width grows in proportion to size, then rounds down
// to half a unit so that the text still fits. A width of 320 at size 100 and a limit of 150 gives
// 46.875, so 46.5.
double fit_font_size(cairo_t* cr, std::string_view text, double max_width, double max_size, Weight weight) {
    cairo_save(cr);
    set_font(cr, 100, weight);
    const double w100 = text_width(cr, text);
    cairo_restore(cr);
    // Empty text has no width; returning early avoids the division by zero.
    if (w100 <= 0) return max_size;
    return std::min(max_size, std::floor(100.0 * max_width / w100 * 2) / 2);
}

void outlined_text(cairo_t* cr, int width, int height, std::string_view text, double cx, double cy, const TextStyle& st) {
    const std::string s(text);
    cairo_save(cr);
    set_font(cr, st.size, st.weight);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centre on the cap height so labels with and without descenders line up alike.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // Centres the ink box, so the blank space before the first glyph does not push the text
    // sideways.
    const double x = cx - (e.x_bearing + e.width / 2);
    // y_bearing is negative above the baseline: capitals 18 high give -18, which puts the baseline
    // 9 below cy.
    const double y = cy - cap.y_bearing / 2;

    auto glyphs = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, x, y);
        cairo_text_path(c, s.c_str());
    };

    if (st.shadow.a > 0 && (st.shadow_dx != 0 || st.shadow_dy != 0 || st.shadow_blur > 0)) {
        drop_shadow(
            cr, width, height,
            [&](cairo_t* c) {
                // The shadow layer has a context of its own that knows nothing of cr's font, so
                // the font is set again. The outline is stroked too, which makes the shadow match
                // the full silhouette.
                set_font(c, st.size, st.weight);
                glyphs(c);
                cairo_fill_preserve(c);
                if (st.outline_width > 0) {
                    cairo_set_line_width(c, st.outline_width);
                    cairo_stroke(c);
                }
            },
            st.shadow_dx, st.shadow_dy, st.shadow_blur, st.shadow);
    }
    // The outline goes under the fill, which then covers the inner half of the stroke.
    if (st.outline_width > 0) {
        glyphs(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, st.outline_width);
        set_color(cr, st.outline);
        cairo_stroke(cr);
    }
    glyphs(cr);
    if (st.fill_pattern != nullptr) {
        cairo_set_source(cr, *st.fill_pattern);
    } else {
        set_color(cr, st.fill);
    }
    cairo_fill_preserve(cr);
    if (st.gloss > 0) {
        // The fill kept its path so that it can serve as the clip here; the sheen then stays
        // inside the glyphs until the restore lifts the clip.
        cairo_clip(cr);
        const double top = y + e.y_bearing;
        Pattern g = linear(0, top, 0, top + e.height * 0.55);
        g.stop(0, {1, 1, 1, st.gloss}).stop(1, {1, 1, 1, st.gloss * 0.15});
        cairo_rectangle(cr, x + e.x_bearing - 2, top - 2, e.width + 4, e.height * 0.5 + 2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    // The restore below does not reset the path, and without gloss the glyphs would still be
    // pending for the next fill.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The state is a plain counter with an odd step, and the mixing works on a copy, so a seed of 0 is
// fine. Unsigned overflow wraps by definition.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Takes the top 53 bits, as many as a double holds exactly, and scales them to a factor from 0 up
// to but not including 1.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1.0p-53); }

// Requires hi >= lo, or the divisor could become 0. For 3 to 7 the remainder is 0 to 4, giving 3
// to 7 inclusive.
int Rng::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

// Keeps lengths_ in step with points_: entry i is the distance walked from the first point. (0,0),
// (3,4), (3,10) give 0, 5, 11. The values never decrease, which the search in at() needs.
void Polyline::add(Point p) {
    if (points_.empty()) {
        lengths_.push_back(0);
    } else {
        const Point& q = points_.back();
        lengths_.push_back(lengths_.back() + std::hypot(p.x - q.x, p.y - q.y));
    }
    points_.push_back(p);
}

void Polyline::cubic(Point p0, Point p1, Point p2, Point p3, int steps) {
    // When points exist already, the sample at t = 0 is skipped so that joined curves do not
    // repeat the shared point. That expects p0 to be the current end. steps must be at least 1.
    for (int i = points_.empty() ? 0 : 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

Point Polyline::at(double s) const {
    if (points_.empty()) return {};
    if (s <= 0) return points_.front();
    if (s >= length()) return points_.back();
    // Finds the first point lying beyond s. The checks above guarantee one before it and one after
    // it. With lengths 0, 5, 11 and s = 8, i is 2 and t is 0.5. Repeated points are stepped over.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    const double seg = lengths_[i] - lengths_[i - 1];
    const double t = seg > 0 ? (s - lengths_[i - 1]) / seg : 0;
    return {points_[i - 1].x + (points_[i].x - points_[i - 1].x) * t, points_[i - 1].y + (points_[i].y - points_[i - 1].y) * t};
}

// Takes the direction between the points one unit before and after, which softens corners; at the
// ends the clamping in at() makes it one-sided. If both points coincide, as on an empty line, it
// returns (1, 0).
Point Polyline::tangent(double s) const {
    const Point a = at(s - 1.0);
    const Point b = at(s + 1.0);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return {1, 0};
    return {(b.x - a.x) / len, (b.y - a.y) / len};
}

void Polyline::trace(cairo_t* cr) const {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, points_[i].x, points_[i].y);
        } else {
            cairo_line_to(cr, points_[i].x, points_[i].y);
        }
    }
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + rotation + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Takes six numbers from rng per call, phase before strength each time; changing that order
// changes every later shape from the same generator. The strengths add up to at most 1.83 *
// wobble, so a wobble below about 0.54 keeps the radius positive.
void blob(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, double wobble) {
    double ph[3], amp[3];
    for (int k = 0; k < 3; ++k) {
        ph[k] = rng.uniform(0, 2 * kPi);
        amp[k] = rng.uniform(0.3, 1.0) * wobble / (k + 1);
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < 120; ++i) {
        const double a = 2 * kPi * i / 120;
        double f = 1;
        // Whole multiples of the angle (2, 3 and 4) bring the wave back to its start after a full
        // turn, so the outline closes without a step.
        for (int k = 0; k < 3; ++k) f += amp[k] * std::sin((k + 2) * a + ph[k]);
        cairo_line_to(cr, cx + rx * f * std::cos(a), cy + ry * f * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace gen
