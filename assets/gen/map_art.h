// The painters of the map backgrounds: a themed ground, the grooved track, shooter pads and
// scenery kept clear of what the game draws on top.
#pragma once

#include "map_scene.h"

#include <cstdint>

namespace gen::maps {

enum class Theme { Sea, Sand, Reef, Stone, Jungle, Deck, Cave, Lava, Ice };

// One map's look: its theme, a variant of the theme's palette and the seed of its scatter.
struct Look {
    Theme theme;
    int variant;
    std::uint64_t seed;
};

// Colours of the groove cut into the ground.
struct TrackColors {
    Color shadow;                // soft shade around the groove
    Color lip;                   // the rim's top
    Color wall;                  // channel walls in shade
    Color floor_near;            // channel floor at the start
    Color floor_far;             // and near the end, deeper
    Color gate;                  // the block over the entry
    Color bank = {0, 0, 0, 0};   // bed under the rim, if any
    double bank_width = 0;       // full width of that bed
    Color halo = {0, 0, 0, 0};   // glow just outside the bed (foam, heat), if any
};

struct ThemeArt {
    void (*ground)(Canvas&, const MapScene&, const Look&);
    void (*scenery)(Canvas&, const MapScene&, Room&, const Look&);
    TrackColors (*track)(const Look&);
    Color pad;  // the shooter's seat
};

const ThemeArt& water_art(Theme theme);  // Sea, Reef
const ThemeArt& land_art(Theme theme);   // Sand, Jungle, Stone
const ThemeArt& built_art(Theme theme);  // Deck, Cave, Lava, Ice

// The groove along every path with its entry gate and its darker end.
void paint_track(Canvas& canvas, const MapScene& scene, const TrackColors& colors);
// A shallow round seat under each shooter.
void paint_pads(Canvas& canvas, const MapScene& scene, const Color& pad);
// Darker edges.
void paint_finish(Canvas& canvas, const MapScene& scene);

}  // namespace gen::maps
