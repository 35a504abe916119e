// A map record read into picture coordinates, and the free room around its track, shooters and
// coin places that the scenery may use. The picture is centred on bgPos, one pixel per design
// unit; it may be larger than the record's Width x Heigh.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace gen::maps {

// The fields of a map record the pictures need, as the record stores them.
struct MapTexts {
    std::string key, paths, cannons, coins, bgPos, bgName;
    int bgIndex = 0, width = 0, height = 0;
};

struct MapScene {
    std::string key, bgName;
    int index = 0, width = 0, height = 0;
    Point origin;                   // design-space point of the picture's top-left pixel
    std::vector<Polyline> paths;    // in travel order, picture coordinates
    std::vector<Point> shooters;    // picture coordinates
    std::vector<Point> coins;       // picture coordinates
    // The part of the picture scenery may use.
    double left = 0, right = 0, top = 0, bottom = 0;

    Point to_picture(Point design) const { return {design.x - origin.x, design.y - origin.y}; }
};

// Malformed entries are skipped, as the game's loader skips them.
MapScene read_scene(const MapTexts& texts);

// Track sizes in design units: the balls are 36 wide.
inline constexpr double kGrooveWidth = 40;
inline constexpr double kRimWidth = 9;        // lip beside the channel, each side
inline constexpr double kShooterClear = 58;   // the shooter and its turning ring
inline constexpr double kCoinClear = 30;
inline constexpr double kHoleBack = 25;       // the game puts the hole this far before the path's end

// Where scenery may go: away from the grooves, shooters, coin places and what is placed already.
class Room {
public:
    explicit Room(const MapScene& scene);
    double track_distance(Point p) const;  // to the nearest groove centre line
    double clearance(Point p) const;       // to the nearest reserved edge; negative inside
    bool fits(Point p, double radius, double margin = 4) const;
    void take(Point p, double radius);
    // Random spot of the picture where a thing of `radius` fits, after up to `tries` draws; it
    // may stand a little over the picture's edge unless `whole`.
    bool find(Rng& rng, double radius, Point& out, int tries = 60, double margin = 4, bool whole = false) const;
    // The room's area as a share of the screen the scatter counts were set for.
    double share() const;

private:
    struct Disc {
        Point c;
        double r;
    };
    const MapScene& scene_;
    std::vector<Disc> taken_;
};

// Puts up to `count` things (for a screen's worth of room; as many more as the room is larger) of
// radius between r0 and r1 where they fit, each taking its room, and paints each with
// `paint(centre, radius)`.
void scatter(Room& room, Rng& rng, int count, double r0, double r1, const std::function<void(Point, double)>& paint,
             double margin = 4, bool whole = false);

}  // namespace gen::maps
