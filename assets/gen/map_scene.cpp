/*
 * Turns the texts of a map record into a scene in picture coordinates, then hands out the ground
 * left free around its track, shooters and coins. The reader splits each list, drops entries that
 * do not parse and shifts the rest by one common origin. Room measures against that scene and the
 * discs taken so far, so order matters: what is placed first narrows what fits later. Scattering
 * repeats find, take and paint for each thing.
 */
#include "map_scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace gen::maps {

namespace {

constexpr double kScreenW = 480;

// The pieces are views into `text`, which must outlive them. Empty text gives no pieces, but
// "a,,b" gives three and "a," gives two, the last one empty.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

std::optional<double> number(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole piece must be a number, so "12px" and an empty piece fail. from_chars also reads
    // "inf" and "nan", which would spoil later distances.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Entries of exactly `fields` numbers; anything else is skipped.
std::vector<std::vector<double>> entries(std::string_view list, std::size_t fields) {
    std::vector<std::vector<double>> out;
    for (const std::string_view entry : split(list, '|')) {
        const auto parts = split(entry, ',');
        if (parts.size() != fields) continue;
        std::vector<double> values;
        for (const std::string_view p : parts) {
            if (const auto v = number(p)) values.push_back(*v);
        }
        // A piece that failed to parse left `values` short, so the whole entry is dropped instead
        // of its numbers moving up a field.
        if (values.size() == fields) out.push_back(std::move(values));
    }
    return out;
}

double segment_distance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
    // gives t = 1.3, held to 1, and distance 5. With a equal to b, t is 0 and the distance is to
    // a.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

}  // namespace

MapScene read_scene(const MapTexts& t) {
    MapScene s;
    s.key = t.key;
    s.bgName = t.bgName;
    s.index = t.bgIndex;
    s.width = t.width;
    s.height = t.height;
    const auto centre = entries(t.bgPos, 2);
    const Point c = centre.empty() ? Point{kScreenW / 2, 400} : Point{centre[0][0], centre[0][1]};
    // A picture 960 wide centred on x = 240 has origin x = -240, so design x = 0 lands on picture
    // x = 240.
    s.origin = {c.x - t.width / 2.0, c.y - t.height / 2.0};

    // Path numbers open in order; a number out of order starts no path of its own.
    for (const auto& e : entries(t.paths, 3)) {
        const auto p = static_cast<std::size_t>(std::max(0.0, e[0]));
        // A number may extend a path already open or open the next one, up to 3. With only path 0
        // open, an entry for path 2 is dropped.
        if (p > s.paths.size() || p > 3) continue;
        if (p == s.paths.size()) s.paths.emplace_back();
        s.paths[p].add(s.to_picture({e[1], e[2]}));
    }
    // Done only after the loop, since removing a path earlier would shift the indexes that the
    // numbers refer to.
    std::erase_if(s.paths, [](const Polyline& p) { return p.points().size() < 2; });
    for (const auto& e : entries(t.cannons, 4)) s.shooters.push_back(s.to_picture({e[0], e[1]}));
    for (const auto& e : entries(t.coins, 2)) s.coins.push_back(s.to_picture({e[0], e[1]}));

    // Every screen shape shows a different part of the picture: scenery may stand anywhere on it.
    s.left = 0;
    s.right = t.width;
    s.top = 0;
    s.bottom = t.height;
    return s;
}

// Keeps a reference, so the scene must outlive the room.
Room::Room(const MapScene& scene) : scene_(scene) {}

double Room::track_distance(Point p) const {
    double best = std::numeric_limits<double>::max();
    for (const Polyline& path : scene_.paths) {
        const auto& pts = path.points();
        for (std::size_t i = 1; i < pts.size(); ++i) best = std::min(best, segment_distance(p, pts[i - 1], pts[i]));
    }
    return best;
}

double Room::clearance(Point p) const {
    // The reserved strip reaches 20 + 9 = 29 from the centre line; a point 50 away has 21 left,
    // just enough for radius 17 with margin 4.
    double best = track_distance(p) - (kGrooveWidth / 2 + kRimWidth);
    for (const Point& s : scene_.shooters) best = std::min(best, std::hypot(p.x - s.x, p.y - s.y) - kShooterClear);
    for (const Point& c : scene_.coins) best = std::min(best, std::hypot(p.x - c.x, p.y - c.y) - kCoinClear);
    for (const Disc& d : taken_) best = std::min(best, std::hypot(p.x - d.c.x, p.y - d.c.y) - d.r);
    return best;
}

bool Room::fits(Point p, double radius, double margin) const {
    // Only the top edge is checked here; the other sides are bounded by the range that find draws
    // from.
    if (p.y - radius < scene_.top) return false;
    return clearance(p) >= radius + margin;
}

void Room::take(Point p, double radius) { taken_.push_back({p, radius}); }

bool Room::find(Rng& rng, double radius, Point& out, int tries, double margin, bool whole) const {
    // For radius 20, centres stay 20 inside the left, right and bottom edges when `whole`, else
    // they may lie up to 8 beyond them.
    const double over = whole ? -radius : radius * 0.4;
    for (int i = 0; i < tries; ++i) {
        const Point p{rng.uniform(scene_.left - over, scene_.right + over),
                      rng.uniform(scene_.top + radius, scene_.bottom + over)};
        if (fits(p, radius, margin)) {
            out = p;
            return true;
        }
    }
    return false;
}

double Room::share() const {
    // The counts the themes give are for the screen of the design area below its header.
    return (scene_.right - scene_.left) * (scene_.bottom - scene_.top) / (480.0 * 740.0);
}

void scatter(Room& room, Rng& rng, int count, double r0, double r1, const std::function<void(Point, double)>& paint,
             double margin, bool whole) {
    const int n = static_cast<int>(std::lround(count * room.share()));
    for (int i = 0; i < n; ++i) {
        const double r = rng.uniform(r0, r1);
        Point p;
        if (!room.find(rng, r, p, 60, margin, whole)) continue;
        // The disc is stored without the margin, which the next fits adds once between neighbours.
        room.take(p, r);
        paint(p, r);
    }
}

}  // namespace gen::maps
