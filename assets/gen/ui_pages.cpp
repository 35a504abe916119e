// Full-page pictures for the level-select map pages and the gameplay page's plain floor (480 x 800
// design units).
#include "page_art.h"
#include "registry.h"
#include "widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/base/LevelConfig.h"

namespace gen {

namespace {

// Paints the level-select map pages, the ribbons with their names and the plain gameplay floor,
// and hands each painter to a registration object at the bottom of the file. A map page starts
// from the road table in LevelConfig, which becomes a list of points, then a smooth curve, and the
// land, scenery and trail are all placed by that road. Layers go down back to front, so the order
// of calls decides what covers what. Scatter comes from generators with fixed seeds, so adding or
// dropping one draw shifts everything taken later from the same generator.
constexpr int kW = 480;
constexpr int kH = 800;
constexpr double kPi = 3.14159265358979323846;
// The page pictures reach past the design area to these edges (design units).
constexpr double kLeft = kPageArtX, kRight = kPageArtX + kPageArtW;
constexpr double kTop = kPageArtY, kBottom = kPageArtY + kPageArtH;




// Fine grain so flat fills read as a material.
void grain(cairo_t* cr, Rng& rng, int count, double y0, double y1, const Color& dark, const Color& light) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(kLeft, kRight);
        const double y = rng.uniform(y0, y1);
        const double r = rng.uniform(0.4, 1.4);
        // One draw decides between the two colours, so about half of the specks darken the fill
        // and half lighten it, and the overall tone stays close to the base.
        set_color(cr, rng.uniform() < 0.5 ? dark : light);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Darker towards the picture's edges, gently over the design area.
void vignette(cairo_t* cr, double strength, const Color& tint) {
    // The tint starts 800 * 0.36 = 288 units from the centre. The side edges at mid-height are 240
    // away and stay clear, while the top and bottom edges, 400 away, already take a little.
    Pattern v = radial(kW / 2.0, kH / 2.0, kH * 0.36, kW / 2.0, kH / 2.0, kPageArtH * 0.62);
    v.stop(0, tint.with_alpha(0)).stop(1, tint.with_alpha(strength));
    cairo_set_source(cr, v);
    cairo_paint(cr);
}

// ---------------------------------------------------------------- level-select map pages

void tree(cairo_t* cr, double x, double y, double s) {
    // The trunk runs from 0.2 s above y to 0.3 s below it, and the crown's lower edge sits at y -
    // 0.05 s, so the two overlap without a gap.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - s * 0.12, y - s * 0.2, s * 0.24, s * 0.5);
    set_color(cr, hex(0x7a4e2a));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y - s * 0.55, s * 0.5, 0, 2 * kPi);
        set_color(cr, i == 0 ? hex(0x3f7d3a) : hex(0x67a957));
        // The second pass throws away the full crown and fills a smaller circle up and to the left
        // as the lit side. Without the new path both circles would be filled in the light green.
        if (i == 1) {
            cairo_new_path(cr);
            cairo_arc(cr, x - s * 0.12, y - s * 0.68, s * 0.3, 0, 2 * kPi);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The fills used up the crown's path, so it is traced again for the outline, which also covers
    // the edge of the highlight.
    cairo_arc(cr, x, y - s * 0.55, s * 0.5, 0, 2 * kPi);
    set_color(cr, hex(0x2c4a22, 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void palm(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.5, x + s * 0.3, y - s * 0.8, x + s * 0.35, y - s);
    set_color(cr, hex(0x8a5a2f));
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    // The leaves start from the trunk's tip, so these two values must match the end point of the
    // curve above.
    const double tx = x + s * 0.35, ty = y - s;
    for (int i = 0; i < 5; ++i) {
        // Five leaves at 45 degree steps fan from the left over the top to the right. With y
        // pointing down, negative angles point up: i = 2 gives about -1.47, nearly straight up,
        // and i = 4 gives 0.1, just below level.
        const double a = -kPi + i * kPi / 4 + 0.1;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        // The first control point is lifted by 0.12 s and the end lowered by 0.1 s, which makes
        // each leaf arch and then droop.
        cairo_curve_to(cr, tx + std::cos(a) * s * 0.3, ty + std::sin(a) * s * 0.3 - s * 0.12, tx + std::cos(a) * s * 0.55,
                       ty + std::sin(a) * s * 0.45, tx + std::cos(a) * s * 0.6, ty + std::sin(a) * s * 0.5 + s * 0.1);
        set_color(cr, hex(0x3c8a3c));
        cairo_set_line_width(cr, s * 0.14);
        cairo_stroke(cr);
    }
}

// x, y is the middle of the foot, and the peak stands h above it.
void mountain(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x, y - h);
    cairo_line_to(cr, x + w / 2, y);
    cairo_close_path(cr);
    Pattern g = linear(x - w / 2, 0, x + w / 2, 0);
    // The stops at 0.5 and 0.51 lie almost together, which turns the gradient into a hard ridge
    // under the peak, with a light left face and a dark right one.
    g.stop(0, hex(0xb89a72)).stop(0.5, hex(0xa08058)).stop(0.51, hex(0x7d6244)).stop(1, hex(0x6d553a));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x4a3621));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The cap's outer corners lie exactly on the slopes: at 0.68 of the height the half width left
    // is 0.5 w * (1 - 0.68) = 0.16 w. Changing one factor without the other moves the snow off the
    // edge.
    cairo_move_to(cr, x - w * 0.16, y - h * 0.68);
    cairo_line_to(cr, x, y - h);
    cairo_line_to(cr, x + w * 0.16, y - h * 0.68);
    cairo_line_to(cr, x + w * 0.05, y - h * 0.74);
    cairo_line_to(cr, x - w * 0.04, y - h * 0.66);
    cairo_close_path(cr);
    set_color(cr, hex(0xfdf8ee));
    cairo_fill(cr);
}

// x, y is the middle of the deck line. The hull goes 8 s down from it and the taller sail 30 s up,
// so a boat needs far more room above than below.
void boat(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 18 * s, y);
    cairo_line_to(cr, x + 18 * s, y);
    cairo_line_to(cr, x + 12 * s, y + 8 * s);
    cairo_line_to(cr, x - 13 * s, y + 8 * s);
    cairo_close_path(cr);
    set_color(cr, hex(0x8a5a2f));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x4a3120));
    // This width also serves the outlines of both sails below, which set only their colour.
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 1 * s, y - 2 * s);
    cairo_line_to(cr, x + 1 * s, y - 30 * s);
    cairo_line_to(cr, x + 16 * s, y - 4 * s);
    cairo_close_path(cr);
    set_color(cr, hex(0xfbf3df));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x4a3120));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 1 * s, y - 4 * s);
    cairo_line_to(cr, x - 1 * s, y - 24 * s);
    cairo_line_to(cr, x - 13 * s, y - 4 * s);
    cairo_close_path(cr);
    set_color(cr, hex(0xd9553f));
    cairo_fill_preserve(cr);
    set_color(cr, hex(0x4a3120));
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A pale curve just under the hull, wider than the boat, stands for the water it sits in.
    cairo_move_to(cr, x - 24 * s, y + 10 * s);
    cairo_curve_to(cr, x - 10 * s, y + 13 * s, x + 10 * s, y + 13 * s, x + 24 * s, y + 10 * s);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Takes the whole canvas and not just its context, because the lettering call at the end needs the
// canvas size.
void compass(Canvas& canvas, double x, double y, double r) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.75, 0, 2 * kPi);
    set_color(cr, hex(0x6b4a2b, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Starts straight up and goes clockwise in 45 degree steps. Even steps are the four long
        // points, odd ones the short points between them, which get about half the length.
        const double a = -kPi / 2 + i * kPi / 4;
        const double len = i % 2 == 0 ? r : r * 0.55;
        const double side = i % 2 == 0 ? r * 0.16 : r * 0.12;
        // Each point is two triangles that share its axis, one dark and one light, so it looks
        // folded. The sign s turns the base corner 90 degrees to one side or the other.
        for (int half = 0; half < 2; ++half) {
            const double s = half == 0 ? -1 : 1;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
            cairo_line_to(cr, x + std::cos(a + s * kPi / 2) * side, y + std::sin(a + s * kPi / 2) * side);
            cairo_close_path(cr);
            set_color(cr, half == 0 ? hex(0x8c2f1f) : hex(0xf3e2bc));
            // Replaces the colour just set, so the short points get browns in place of red and
            // cream.
            if (i % 2 == 1) set_color(cr, half == 0 ? hex(0x6b4a2b) : hex(0xe4cfa0));
            cairo_fill_preserve(cr);
            set_color(cr, hex(0x4a3120));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
    TextStyle st;
    st.size = 13;
    st.fill = hex(0x4a3120);
    // The letter is centred 9 units beyond the tip of the upward point.
    outlined_text(cr, canvas.width(), canvas.height(), "N", x, y - r - 9, st);
}

void waves(cairo_t* cr, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(kLeft + 20, kRight - 20);
        const double y = rng.uniform(kTop + 30, kBottom - 30);
        cairo_new_path(cr);
        // With y pointing down, angles from 1.15 pi to 1.85 pi are the top of a circle. cairo_arc
        // joins the second arc to the end of the first with a line, so the pair is stroked as one
        // double crest.
        cairo_arc(cr, x, y, 5, kPi * 1.15, kPi * 1.85);
        cairo_arc(cr, x + 8, y, 5, kPi * 1.15, kPi * 1.85);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.45, 0.35);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

// The page's name on a ribbon, in the middle of its picture; the game sets it between the flip
// buttons.
void ribbon(Canvas& canvas, std::string_view text) {
    cairo_t* cr = canvas.cr();
    // On the 380 x 80 name canvas the centre is 190, 40, so the band covers x 50 to 330 and y 18
    // to 62. The tails reach out to 16 and 364 and down to 72, which leaves a small margin on each
    // side.
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    const double w = 280, h = 44, x = cx - w / 2, y = cy - h / 2;
    const Color red = hex(0xc8372d);
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? -1 : 1;
        const double ex = side == 0 ? x + 10 : x + w - 10;
        cairo_new_path(cr);
        cairo_move_to(cr, ex, y + 10);
        cairo_line_to(cr, ex + s * 44, y + 10);
        // The middle of the tail's end reaches only 30 out while its corners reach 44, which cuts
        // the swallowtail notch.
        cairo_line_to(cr, ex + s * 30, y + 10 + h / 2);
        cairo_line_to(cr, ex + s * 44, y + 10 + h);
        cairo_line_to(cr, ex, y + 10 + h);
        cairo_close_path(cr);
        set_color(cr, red.darker(0.3));
        cairo_fill_preserve(cr);
        set_color(cr, red.darker(0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Cast after the tails and before the band, so the shadow falls on the tails. A plain
    // rectangle is close enough to the bowed band once blurred.
    drop_shadow(cr, canvas.width(), canvas.height(), [&](cairo_t* c) { cairo_rectangle(c, x, y, w, h); cairo_fill(c); }, 0, 4,
                6, {0.2, 0.1, 0, 0.45});
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Both long edges bow upwards by the same amount: control points 6 units higher raise a
    // curve's middle by 4.5. The text is set 3 units above centre to go with that bow.
    cairo_curve_to(cr, x + w * 0.3, y - 6, x + w * 0.7, y - 6, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_curve_to(cr, x + w * 0.7, y + h - 6, x + w * 0.3, y + h - 6, x, y + h);
    cairo_close_path(cr);
    Pattern g = linear(0, y, 0, y + h);
    g.stop(0, red.lighter(0.25)).stop(1, red.darker(0.15));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    set_color(cr, red.darker(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 24;
    st.fill = hex(0xfff6dc);
    st.outline = red.darker(0.65);
    st.outline_width = 5;
    outlined_text(cr, canvas.width(), canvas.height(), text, cx, cy - 3, st);
}

// The road of one map page as the level-select page lays it out: every tile and dot in order.
std::vector<Point> map_road(int page) {
    // An entry holds x and y pairs parted by bars, so "12|34|56|78" yields the points 12, 34 and
    // 56, 78. The order of entries and pairs is kept, since the curve runs through the points in
    // that order.
    std::vector<Point> out;
    for (const std::string& entry : game::LevelConfig::map[static_cast<std::size_t>(page)]) {
        std::vector<double> v;
        std::size_t start = 0;
        while (start <= entry.size()) {
            const std::size_t bar = entry.find('|', start);
            // For the last piece bar is npos, and the huge count that results makes substr run to
            // the end of the string. std::stod throws on a piece that holds no number, so empty
            // entries and trailing bars are not allowed.
            v.push_back(std::stod(entry.substr(start, bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // Asking for k + 1 to exist drops a lone last number instead of reading past the end.
        for (std::size_t k = 0; k + 1 < v.size(); k += 2) out.push_back({v[k], v[k + 1]});
    }
    return out;
}

// Joins the points with a Catmull-Rom curve written as cubic Bezier pieces, so the road passes
// through every point and bends smoothly there. An empty list gives an empty road, and one point
// gives just that point.
Polyline smooth_road(const std::vector<Point>& pts) {
    Polyline road;
    if (pts.empty()) return road;
    road.add(pts.front());
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // The first and last points stand in for the neighbours they lack, so the ends need no
        // special case.
        const Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const Point p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        // The tangent at a point is a sixth of the step between its neighbours. For x values 0, 60
        // and 120 the first piece gets control points at 0 + 60 / 6 = 10 and 60 - 120 / 6 = 40.
        const Point c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
        const Point c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
        road.cubic(p1, c1, c2, p2, 12);
    }
    return road;
}

// Measures to the nearest listed point, not to the curve between points. An empty list gives 1e9,
// which callers see as far from any road.
double distance_to(const std::vector<Point>& pts, double x, double y) {
    double best = 1e9;
    for (const Point& p : pts) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// The palette of one page. The sea fades from sea in the middle to deep outwards, and grass_dark
// is laid over grass as patches. The table below fills the fields by position, so their order
// matters.
struct MapLook {
    const char* name;
    std::uint32_t sea, deep, grass, grass_dark, sand;
};

// Indexed by page number with no bounds check, both for the painting and for the ribbon. There
// must be a row for each page number registered below.
constexpr std::array<MapLook, 6> kLooks = {{
    {"Coral Isles", 0xb9dcd0, 0x8fbfb5, 0xaed07e, 0x94bf66, 0xeed9a6},
    {"Palm Lagoon", 0xa9dbd8, 0x7fbcc0, 0x9fcf6e, 0x80b455, 0xf0dca8},
    {"Amber Reef", 0xc3dcc6, 0x9cc2aa, 0xc7cf78, 0xa9b45a, 0xf1d39a},
    {"Misty Atoll", 0xb4cfd6, 0x8eaebd, 0x9cc49a, 0x7fa97e, 0xe6d6b0},
    {"Sunset Keys", 0xd8d2b8, 0xb9b08f, 0xc9c371, 0xa8a755, 0xf3cf96},
    {"Pearl Deep", 0xa8cbe0, 0x7ba6c6, 0xa4cf8a, 0x86b56c, 0xeadbb4},
}};

// Small islands out at sea beyond the design area, which other screen shapes show, clear of the
// road's island.
void islets(cairo_t* cr, int page, const MapLook& look, const std::vector<Point>& road) {
    // A generator of its own keeps the islets from shifting the draws that draw_map makes
    // afterwards.
    Rng rng(0x15e70000 + static_cast<std::uint64_t>(page));
    int placed = 0;
    // The cap on tries ends the loop when there is little free sea, so a page may get fewer than
    // four islets.
    for (int tries = 0; tries < 400 && placed < 4; ++tries) {
        const double x = rng.uniform(kLeft + 10, kRight - 10), y = rng.uniform(kTop + 20, kBottom - 20);
        // Spots are refused inside the design area less a strip of 30 units at the sides and 40 at
        // top and bottom.
        const bool inside = x > 30 && x < kW - 30 && y > 40 && y < kH - 40;
        if (inside || distance_to(road, x, y) < 140) continue;
        ++placed;
        const double rx = rng.uniform(22, 40), ry = rx * rng.uniform(0.55, 0.8);
        Rng shape(rng.next());
        // Drawn from large to small: pale shallows at 1.35 times the size, then sand, then grass
        // at 0.62, so each leaves a rim of the one before it.
        const std::array<std::pair<double, Color>, 3> rings = {{{1.35, hex(0xdcefe4, 0.7)}, {1.0, hex(look.sand)}, {0.62, hex(look.grass)}}};
        for (const auto& [grow, colour] : rings) {
            // Each ring works on a fresh copy of the same generator state, so all three get the
            // same wobbly outline at different sizes.
            Rng again = shape;
            blob(cr, again, x, y, rx * grow, ry * grow, 0.2);
            set_color(cr, colour);
            cairo_fill(cr);
        }
        if (rng.uniform() < 0.7) palm(cr, x + rng.uniform(-6, 6), y + ry * 0.2, rng.uniform(18, 24));
    }
}

// One painted map page: sea, an island that follows the road, scenery off the road, the worn
// trail the dots sit on, the page's name on a ribbon and the parchment over all of it.
void draw_map(Canvas& canvas, int page) {
    cairo_t* cr = canvas.cr();
    const MapLook& look = kLooks[static_cast<std::size_t>(page)];
    // Seeded by page, so the six pages scatter their waves, lobes and scenery differently.
    Rng rng(0x5eed0200 + static_cast<std::uint64_t>(page));
    const std::vector<Point> pts = map_road(page);
    const Polyline road = smooth_road(pts);

    {
        Pattern sea = radial(kW / 2.0, kH / 2.0, 50, kW / 2.0, kH / 2.0, 520);
        sea.stop(0, hex(look.sea)).stop(1, hex(look.deep));
        cairo_set_source(cr, sea);
        cairo_paint(cr);
    }
    // The waves are strewn over the whole picture, and the land painted later hides those that
    // fall under it.
    waves(cr, rng, 110);
    islets(cr, page, look, pts);

    // Land: a broad band along the road with lobes either side, drawn as shallows, coast line,
    // sand and grass.
    std::vector<std::array<double, 4>> lobes;
    // One lobe for every 70 units of road: a length of 200 gives lobes at 0, 70 and 140. They are
    // worked out once here, as all four land passes must reuse the same set.
    for (double s = 0; s < road.length(); s += 70) {
        const Point p = road.at(s);
        const Point t = road.tangent(s);
        const double side = rng.uniform() < 0.5 ? -1 : 1;
        const double off = rng.uniform(10, 45);
        // Steps sideways from the road by turning the tangent a quarter turn: a tangent of 1, 0
        // gives an offset of 0, off * side.
        lobes.push_back({p.x - t.y * off * side, p.y + t.x * off * side, rng.uniform(55, 85), rng.uniform(45, 75)});
    }
    // Widths of the road band for the shallows, coast, sand and grass passes. Half the differences
    // are the rims that show: (124 - 118) / 2 = 3 for the coast line and (118 - 84) / 2 = 17 for
    // the sand.
    const std::array<double, 4> widths = {150, 124, 118, 84};
    // A pass paints all the lobes and the band in one colour before the next begins, which melts
    // them into one island. Finishing one lobe at a time would leave coast lines running across
    // its neighbours.
    for (int pass = 0; pass < 4; ++pass) {
        // Seeded afresh for each pass, so a lobe keeps its outline and the colours nest inside one
        // another.
        Rng shape(0xa11 + static_cast<std::uint64_t>(page));
        const double grow = pass == 0 ? 1.14 : pass == 1 ? 1.0 : pass == 2 ? 0.96 : 0.72;
        Color c = pass == 0 ? hex(0xdcefe4, 0.7) : pass == 1 ? hex(0x6b4a2b) : pass == 2 ? hex(look.sand) : hex(look.grass);
        for (const auto& l : lobes) {
            blob(cr, shape, l[0], l[1], l[2] * grow, l[3] * grow, 0.18);
            set_color(cr, c);
            cairo_fill(cr);
        }
        road.trace(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, widths[static_cast<std::size_t>(pass)]);
        set_color(cr, c);
        cairo_stroke(cr);
    }
    // Darker meadow patches.
    for (int i = 0; i < 14; ++i) {
        const Point p = road.at(rng.uniform(0, road.length()));
        blob(cr, rng, p.x + rng.uniform(-30, 30), p.y + rng.uniform(-30, 30), rng.uniform(14, 26), rng.uniform(10, 20), 0.3);
        set_color(cr, hex(look.grass_dark, 0.6));
        cairo_fill(cr);
    }

    // Scenery: on land but clear of the road and its tiles; boats out at sea.
    int placed = 0;
    // Like the islets, this gives up after a set number of tries, so a crowded page may have fewer
    // than 26 pieces.
    for (int tries = 0; tries < 900 && placed < 26; ++tries) {
        const double x = rng.uniform(30, kW - 30), y = rng.uniform(100, kH - 110);
        const double d = distance_to(pts, x, y);
        // Keeps 44 units from the road's points so that tiles stay free. The limit of 62 is half
        // the coast band's width of 124, so the chosen spot is still on land.
        if (d < 44 || d > 62) continue;
        ++placed;
        // Three of the values give a tree and two a palm, which leaves mountains the rarest.
        const int kind = rng.range(0, 5);
        if (kind <= 2) {
            tree(cr, x, y, rng.uniform(12, 17));
        } else if (kind <= 4) {
            palm(cr, x, y + 10, rng.uniform(22, 30));
        } else {
            mountain(cr, x, y + 12, rng.uniform(40, 60), rng.uniform(34, 48));
        }
    }
    for (int boats = 0, tries = 0; tries < 400 && boats < 2; ++tries) {
        const double x = rng.uniform(50, kW - 50), y = rng.uniform(120, kH - 140);
        // A boat must be 120 units from each road point, nearly twice the reach of the coast band.
        if (distance_to(pts, x, y) < 120) continue;
        boat(cr, x, y, rng.uniform(0.8, 1.1));
        ++boats;
    }

    // The worn trail under the road's dots and tiles.
    road.trace(cr);
    cairo_set_line_width(cr, 16);
    set_color(cr, hex(0xf6e7bf, 0.75));
    // The path is kept so the darker, narrower stroke can run down the middle of the pale one,
    // which leaves a light edge 3 units wide on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    set_color(cr, hex(0xc9a66b, 0.55));
    cairo_stroke(cr);

    // Even pages have the compass near the right edge and odd pages near the left.
    compass(canvas, page % 2 == 0 ? 440 : 40, 690, 24);

    grain(cr, rng, 4300, kTop, kBottom, {0.35, 0.22, 0.08, 0.12}, {1, 0.97, 0.88, 0.18});
    for (int i = 0; i < 9; ++i) {
        const double x = rng.uniform(kLeft, kRight), y = rng.uniform(kTop, kBottom), r = rng.uniform(40, 110);
        // Each stain is clear in its middle, strongest at 0.8 of its radius and clear again at the
        // rim, like a dried drop. As the last stop is clear, painting the whole surface changes
        // nothing outside the circle.
        Pattern st = radial(x, y, 0, x, y, r);
        st.stop(0, hex(0x8a6a30, 0.0)).stop(0.8, hex(0x8a6a30, 0.08)).stop(1, hex(0x8a6a30, 0));
        cairo_set_source(cr, st);
        cairo_paint(cr);
    }
    {
        Pattern paper = linear(0, kTop, 0, kBottom);
        paper.stop(0, hex(0xf3dfae, 0.22)).stop(1, hex(0xe8c98a, 0.22));
        cairo_set_source(cr, paper);
        cairo_paint(cr);
    }
    vignette(cr, 0.5, hex(0x6b4216));
}

// The page number is a template argument because the registration takes a painter that receives
// only the canvas, so each page needs a function of its own.
template <int Page>
void draw_map_page(Canvas& canvas) {
    // The road table must be filled before draw_map reads it. The first page painted does this,
    // and the check spares the others the work.
    if (game::LevelConfig::map.empty()) game::LevelConfig::init();
    draw_map(canvas, Page);
}

// Reads the name from the same row as the page's colours. It needs no road, so the level table is
// not touched.
template <int Page>
void draw_map_name(Canvas& canvas) {
    ribbon(canvas, kLooks[Page].name);
}

// ---------------------------------------------------------------- gameplay floor

constexpr double kHeader = 60;

// The gameplay page's plain sandstone floor, for a level without a map of its own.
void draw_main(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Rng rng(0x5eed0201);

    // Sandstone field.
    {
        Pattern field = linear(0, kTop, 0, kBottom);
        field.stop(0, hex(0xe9d29b)).stop(0.5, hex(0xdcc086)).stop(1, hex(0xc9a66a));
        cairo_set_source(cr, field);
        cairo_paint(cr);
    }
    // Worn flagstones: large soft-edged slabs with hairline joints.
    {
        // The slabs draw their shades from a separate generator, so a change in the number of
        // slabs leaves the grain and pebbles where they are.
        Rng slab(0x5eed0202);
        const double sw = 120, sh = 92;
        // Rows from above the picture's top, the design area's top at a joint as it always was.
        const int first = -static_cast<int>(std::ceil((kHeader - kTop) / sh));
        for (int row = first; kHeader + row * sh < kBottom; ++row) {
            // Odd rows move half a slab sideways, like brickwork. In C++ -3 % 2 is -1, so 2 is
            // added and the remainder taken again, which gives row -3 the same shift of 60 as row
            // 3.
            const double off = ((row % 2) + 2) % 2 * sw / 2;
            for (int col = -2; col * sw < kRight + sw; ++col) {
                const double x = col * sw + off;
                const double y = kHeader + row * sh;
                rounded_rect(cr, x + 2, y + 2, sw - 4, sh - 4, 8);
                const double shade = slab.uniform(-0.06, 0.06);
                // The sign of the shade picks a light or a dark tint and its size becomes the
                // opacity, so a slab differs from the field by 6 percent at most.
                set_color(cr, shade > 0 ? Color{1, 0.98, 0.9, shade} : Color{0.45, 0.3, 0.12, -shade});
                cairo_fill_preserve(cr);
                set_color(cr, hex(0x8a6a3c, 0.35));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                rounded_rect(cr, x + 3.5, y + 3.5, sw - 7, sh - 7, 7);
                set_color(cr, hex(0xfff5d8, 0.25));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
    }
    grain(cr, rng, 3200, kTop, kBottom, {0.4, 0.26, 0.1, 0.18}, {1, 0.97, 0.86, 0.3});
    // Pebbles.
    for (int i = 0; i < 50; ++i) {
        const double x = rng.uniform(kLeft, kRight), y = rng.uniform(kTop, kBottom);
        const double r = rng.uniform(2, 5);
        // The shadow goes down first, slightly right and below, to match the highlight at the
        // pebble's upper left.
        ellipse(cr, x + 1, y + 1.5, r, r * 0.7);
        cairo_set_source_rgba(cr, 0.3, 0.2, 0.08, 0.3);
        cairo_fill(cr);
        ellipse(cr, x, y, r, r * 0.7);
        Pattern g = radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
        g.stop(0, hex(0xf4ead2)).stop(1, hex(0xa58f6a));
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    vignette(cr, 0.35, hex(0x4a2c10));
}

// Constructing these objects while the program starts is what puts the pictures on the list. The
// number in the file name must equal the template argument, which selects both the road and the
// colours.
const RegisterPageArt r_map0("levelmap/map_0.png", draw_map_page<0>);
const RegisterPageArt r_map1("levelmap/map_1.png", draw_map_page<1>);
const RegisterPageArt r_map2("levelmap/map_2.png", draw_map_page<2>);
const RegisterPageArt r_map3("levelmap/map_3.png", draw_map_page<3>);
const RegisterPageArt r_map4("levelmap/map_4.png", draw_map_page<4>);
const RegisterPageArt r_map5("levelmap/map_5.png", draw_map_page<5>);
// The ribbon centres itself in this size, but its band and tails have fixed measures, so a smaller
// canvas would cut them off.
constexpr int kNameW = 380, kNameH = 80;
const Register r_name0("levelmap/name_0.png", kNameW, kNameH, draw_map_name<0>);
const Register r_name1("levelmap/name_1.png", kNameW, kNameH, draw_map_name<1>);
const Register r_name2("levelmap/name_2.png", kNameW, kNameH, draw_map_name<2>);
const Register r_name3("levelmap/name_3.png", kNameW, kNameH, draw_map_name<3>);
const Register r_name4("levelmap/name_4.png", kNameW, kNameH, draw_map_name<4>);
const Register r_name5("levelmap/name_5.png", kNameW, kNameH, draw_map_name<5>);
const RegisterPageArt r_main("ui/page_main.png", draw_main);

}  // namespace
}  // namespace gen
