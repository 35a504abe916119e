// The 26 level backgrounds, drawn from the map records themselves. Each map's scene covers every
// screen shape around the record's rectangle and is packaged in its three parts (page_art.h) as
// scenes/<bgName>.png and beside it, centred on bgPos like the record's picture, so the page shows
// it from the first frame and under the fetched picture. That picture, laid out like the image
// host as host/GameImages/Pelorinta/<bgName>.png, is the scene's middle Width x Heigh pixels.
#include "map_art.h"
#include "page_art.h"
#include "registry.h"

#include "game/maps/MapRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen::maps {

namespace {

// One look per map, in bgIndex order: names of the maps suggest the scene.
constexpr auto kLooks = std::to_array<Look>({
    {Theme::Stone, 0, 0x6d01},   // ye_death_spiral: old temple floor
    {Theme::Sand, 0, 0x6d02},    // Brethren_Of_The_Coast: beach
    {Theme::Cave, 0, 0x6d03},    // crossbones
    {Theme::Lava, 0, 0x6d04},    // hands_of_doom
    {Theme::Sea, 0, 0x6d05},     // shipping_lanes: lagoon
    {Theme::Jungle, 0, 0x6d06},  // scurvy_serpent
    {Theme::Sea, 1, 0x6d07},     // high_seas: deep water
    {Theme::Sea, 2, 0x6d08},     // whirlpools
    {Theme::Lava, 1, 0x6d09},    // raid_of_terror
    {Theme::Ice, 0, 0x6d0a},     // dead_reckoning
    {Theme::Reef, 0, 0x6d0b},    // bermuda_triangle
    {Theme::Deck, 0, 0x6d0c},    // come_about
    {Theme::Ice, 1, 0x6d0d},     // Shiver_Me_Timbers
    {Theme::Sand, 1, 0x6d0e},    // treasure_hunt
    {Theme::Deck, 1, 0x6d0f},    // hold_the_line: below decks
    {Theme::Cave, 1, 0x6d10},    // behind_these_pirate_eyes
    {Theme::Reef, 1, 0x6d11},    // treacherous_reef
    {Theme::Sea, 3, 0x6d12},     // sea_monster: dark deep
    {Theme::Jungle, 1, 0x6d13},  // Isthmus_of_Panama
    {Theme::Sand, 2, 0x6d14},    // trade_winds: dunes
    {Theme::Sand, 3, 0x6d15},    // sands_of_time: desert
    {Theme::Jungle, 2, 0x6d16},  // slimey_pete: swamp
    {Theme::Jungle, 3, 0x6d17},  // landfall
    {Theme::Stone, 1, 0x6d18},   // plunder_path: ruins
    {Theme::Deck, 2, 0x6d19},    // powder_monkey
    {Theme::Reef, 2, 0x6d1a},    // shipwreck_cove
});

const ThemeArt& art(Theme theme) {
    switch (theme) {
        case Theme::Sea:
        case Theme::Reef: return water_art(theme);
        case Theme::Sand:
        case Theme::Jungle:
        case Theme::Stone: return land_art(theme);
        default: return built_art(theme);
    }
}

void paint_map(Canvas& canvas, const MapTexts& texts) {
    const MapScene scene = read_scene(texts);
    const Look& look = kLooks[static_cast<std::size_t>(scene.index)];
    const ThemeArt& theme = art(look.theme);
    theme.ground(canvas, scene, look);
    paint_track(canvas, scene, theme.track(look));
    paint_pads(canvas, scene, theme.pad);
    Room room(scene);
    theme.scenery(canvas, scene, room, look);
    paint_finish(canvas, scene);
}

// Whole pixels the scene reaches beyond the record's rectangle on each side, so that it covers
// the page picture's extent (design units lo to hi) and stays centred on the rectangle's centre.
int margin(double start, double length, double lo, double hi) {
    return static_cast<int>(std::ceil(std::max({0.0, start - lo, hi - (start + length)})));
}

void add_backgrounds(std::vector<Drawing>& out) {
    // A new map needs a look of its own: the build stops rather than lend it another map's.
    if (game::MapKeys().size() != kLooks.size()) {
        std::fprintf(stderr, "asset_gen: %zu maps but %zu looks in map_backgrounds.cpp\n", game::MapKeys().size(),
                     kLooks.size());
        std::exit(1);
    }
    for (const std::string& key : game::MapKeys()) {
        const auto record = game::MakeLevelData(key);
        if (!record || record->Width <= 0 || record->Heigh <= 0) continue;
        if (record->bgIndex < 0 || static_cast<std::size_t>(record->bgIndex) >= kLooks.size()) {
            std::fprintf(stderr, "asset_gen: map %s: bgIndex %d has no look in map_backgrounds.cpp\n", key.c_str(),
                         record->bgIndex);
            std::exit(1);
        }
        MapTexts texts{key, record->paths, record->cannons, record->coins, record->bgPos, record->bgName,
                       record->bgIndex, record->Width, record->Heigh};
        const MapScene shown = read_scene(texts);
        // The whole picture reaches over every screen shape; its full-size part over the design
        // area's screen.
        const int mx = margin(shown.origin.x, record->Width, kPageArtX, kPageArtX + kPageArtW);
        const int my = margin(shown.origin.y, record->Heigh, kPageArtY, kPageArtY + kPageArtH);
        const int sx = margin(shown.origin.x, record->Width, 0, 480);
        const int sy = margin(shown.origin.y, record->Heigh, 0, 800);
        texts.width += 2 * mx;
        texts.height += 2 * my;
        Drawing scene{"scenes/" + record->bgName + ".png", texts.width, texts.height,
                      [texts](Canvas& canvas) { paint_map(canvas, texts); }};
        scene.crops.push_back({"host/GameImages/Pelorinta/" + record->bgName + ".png", mx, my, record->Width,
                               record->Heigh});
        scene.page_art = Crop{"", mx - sx, my - sy, record->Width + 2 * sx, record->Heigh + 2 * sy};
        out.push_back(std::move(scene));
    }
}

const RegisterLater r_backgrounds(add_backgrounds);

}  // namespace

}  // namespace gen::maps
