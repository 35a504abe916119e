/*
 * Holds the level catalogue as two constant tables and fills a LevelSetup from them. InitLevel
 * builds the level's name from two indices, looks up its row, loads the defaults of the row's map
 * through GetDefaultLevelInit and then lays the row's own values over them. That order matters,
 * because the points target is scaled from the map's default and the chains must exist before
 * their start share can be replaced. GetLevelId and MapKey answer lookups by name.
 */
#include "game/levels/Levels.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game {
namespace {

// What every level on a map starts from; one chain per path of the map.
struct MapDefaults {
  // Matched exactly, including case, against the map column of kLevels.
  std::string_view key;
  int32_t chains;
  float numBallsStartPct;  // every chain of the map
  float stopScore;
  int32_t repeatOdds;
  // This and scoreStopBackupDistancePct have no column in kLevels, so a level keeps its map's
  // values.
  float levelSpeed;
  float scoreStopBackupDistancePct;
};

// Starting values shared by all maps. InitLevel replaces the colours and the top speed from the
// level's row, but the minimum speed stays at 0.5.
constexpr int32_t kNumBallColors = 4;
constexpr float kLevelMaxSpeed = 1;
constexpr float kLevelMinSpeed = 0.5f;

// The array's length follows from its rows, so a map can be added without changing a count. The
// two-chain maps here start each chain at 0.25, the one-chain maps at 0.5.
constexpr auto kMaps = std::to_array<MapDefaults>({
    {"ye_death_spiral", 1, 0.5f, 1500.0f, 6, 1.0f, 0.25f},
    {"Brethren_Of_The_Coast", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"crossbones", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"hands_of_doom", 2, 0.25f, 2000.0f, 3, 1.0f, 0.75f},
    {"shipping_lanes", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"scurvy_serpent", 1, 0.5f, 1000.0f, 6, 1.0f, 0.5f},
    {"high_seas", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"whirlpools", 2, 0.25f, 2000.0f, 6, 1.0f, 0.5f},
    {"raid_of_terror", 1, 0.5f, 2000.0f, 6, 1.25f, 0.25f},
    {"dead_reckoning", 1, 0.5f, 2000.0f, 10, 1.25f, 0.25f},
    {"bermuda_triangle", 1, 0.5f, 2000.0f, 6, 1.25f, 0.25f},
    {"come_about", 1, 0.5f, 2000.0f, 6, 1.25f, 0.25f},
    {"Shiver_Me_Timbers", 2, 0.25f, 2000.0f, 6, 1.0f, 0.7f},
    {"treasure_hunt", 1, 0.5f, 2000.0f, 6, 1.0f, 0.5f},
    {"hold_the_line", 1, 0.5f, 2000.0f, 8, 1.0f, 0.5f},
    {"behind_these_pirate_eyes", 1, 0.5f, 2000.0f, 6, 1.0f, 0.5f},
    {"treacherous_reef", 1, 0.5f, 2000.0f, 6, 1.0f, 0.5f},
    {"sea_monster", 1, 0.5f, 2000.0f, 6, 1.0f, 0.7f},
    {"Isthmus_of_Panama", 2, 0.25f, 2000.0f, 6, 1.0f, 0.5f},
    {"trade_winds", 1, 0.5f, 1800.0f, 6, 1.0f, 0.25f},
    {"sands_of_time", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"slimey_pete", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"landfall", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"plunder_path", 2, 0.25f, 2000.0f, 8, 1.0f, 0.7f},
    {"powder_monkey", 1, 0.5f, 2000.0f, 6, 1.0f, 0.25f},
    {"shipwreck_cove", 2, 0.25f, 2000.0f, 6, 1.0f, 0.7f},
});

// One level in play order. The map's points target grows by the factor k; the other values
// replace the map's defaults (every chain of a two-path map gets the same start share).
struct LevelEntry {
  // Must equal the "stage-level" text InitLevel builds, counted from 1, or the row is not found.
  std::string_view name;
  std::string_view map;
  // Added share of the map's target: 0 keeps it, and 0.2 turns 2000 into 2400.
  float k;
  int32_t numBallColors;
  float levelMaxSpeed;
  int32_t repeatOdds;
  float numBallsStartPct;
};

// Row order is what GetLevelId reports, so inserting or moving a row changes the ids of the rows
// after it. A map may serve several levels: "ye_death_spiral" is used by 1-1, 7-4 and 13-5 with
// different colours and targets.
constexpr auto kLevels = std::to_array<LevelEntry>({
    {"1-1", "ye_death_spiral", 0.0f, 4, 1.0f, 6, 0.5f},
    {"1-2", "Brethren_Of_The_Coast", 0.0f, 4, 1.0f, 6, 0.5f},
    {"1-3", "crossbones", 0.0f, 4, 1.0f, 6, 0.5f},
    {"1-4", "hands_of_doom", 0.0f, 4, 1.0f, 3, 0.25f},
    {"2-1", "shipping_lanes", 0.0f, 4, 1.0f, 6, 0.5f},
    {"2-2", "scurvy_serpent", 0.0f, 4, 1.0f, 6, 0.5f},
    {"2-3", "high_seas", 0.0f, 4, 1.0f, 6, 0.5f},
    {"2-4", "whirlpools", 0.0f, 4, 1.0f, 6, 0.25f},
    {"3-1", "raid_of_terror", 0.1f, 4, 1.25f, 6, 0.5f},
    {"3-2", "dead_reckoning", 0.1f, 4, 1.25f, 10, 0.5f},
    {"3-3", "bermuda_triangle", 0.1f, 4, 1.0f, 6, 0.5f},
    {"3-4", "come_about", 0.1f, 4, 1.25f, 6, 0.5f},
    {"4-1", "Shiver_Me_Timbers", 0.2f, 4, 1.25f, 6, 0.25f},
    {"4-2", "treasure_hunt", 0.2f, 4, 1.25f, 6, 0.5f},
    {"4-3", "hold_the_line", 0.2f, 4, 1.25f, 8, 0.5f},
    {"4-4", "behind_these_pirate_eyes", 0.2f, 4, 1.25f, 6, 0.5f},
    {"5-1", "treacherous_reef", 0.3f, 4, 1.25f, 6, 0.5f},
    {"5-2", "sea_monster", 0.3f, 4, 1.25f, 6, 0.5f},
    {"5-3", "Isthmus_of_Panama", 0.3f, 4, 1.25f, 6, 0.25f},
    {"5-4", "trade_winds", 0.3f, 4, 1.25f, 6, 0.5f},
    {"6-1", "sands_of_time", 0.4f, 4, 1.25f, 6, 0.5f},
    {"6-2", "slimey_pete", 0.4f, 4, 1.25f, 6, 0.5f},
    {"6-3", "landfall", 0.4f, 4, 1.25f, 6, 0.5f},
    {"6-4", "plunder_path", 0.4f, 4, 1.0f, 8, 0.25f},
    {"6-5", "powder_monkey", 0.4f, 4, 1.25f, 6, 0.5f},
    {"7-1", "shipwreck_cove", 0.5f, 4, 1.0f, 6, 0.25f},
    {"7-2", "raid_of_terror", 0.5f, 5, 1.25f, 6, 0.5f},
    {"7-3", "dead_reckoning", 0.5f, 5, 1.25f, 10, 0.5f},
    {"7-4", "ye_death_spiral", 0.5f, 5, 1.25f, 6, 0.5f},
    {"7-5", "behind_these_pirate_eyes", 0.5f, 5, 1.25f, 6, 0.5f},
    {"8-1", "high_seas", 0.6f, 5, 1.25f, 6, 0.7f},
    {"8-2", "trade_winds", 0.6f, 5, 1.25f, 6, 0.7f},
    {"8-3", "treasure_hunt", 0.6f, 5, 1.25f, 6, 0.6f},
    {"8-4", "shipping_lanes", 0.6f, 5, 1.25f, 6, 0.7f},
    {"8-5", "landfall", 0.6f, 5, 1.25f, 6, 0.7f},
    {"9-1", "hands_of_doom", 0.7f, 5, 1.25f, 3, 0.15f},
    {"9-2", "sands_of_time", 0.7f, 5, 1.25f, 6, 0.5f},
    {"9-3", "scurvy_serpent", 0.7f, 5, 1.25f, 6, 0.5f},
    {"9-4", "hold_the_line", 0.7f, 5, 1.0f, 8, 0.5f},
    {"9-5", "shipwreck_cove", 0.7f, 5, 1.0f, 6, 0.25f},
    {"10-1", "sea_monster", 0.8f, 5, 1.25f, 4, 0.2f},
    {"10-2", "whirlpools", 0.8f, 5, 1.25f, 4, 0.05f},
    {"10-3", "slimey_pete", 0.8f, 5, 1.5f, 6, 0.5f},
    {"10-4", "treacherous_reef", 0.8f, 5, 1.5f, 6, 0.5f},
    {"10-5", "Brethren_Of_The_Coast", 0.8f, 5, 1.25f, 6, 0.45f},
    {"10-6", "powder_monkey", 0.8f, 5, 1.25f, 6, 0.5f},
    {"11-1", "bermuda_triangle", 0.9f, 5, 1.5f, 6, 0.5f},
    {"11-2", "plunder_path", 0.9f, 5, 1.25f, 4, 0.25f},
    {"11-3", "come_about", 0.9f, 5, 1.25f, 6, 0.65f},
    {"11-4", "crossbones", 0.9f, 5, 1.5f, 6, 0.3f},
    {"11-5", "Isthmus_of_Panama", 0.9f, 5, 1.25f, 6, 0.25f},
    {"11-6", "Shiver_Me_Timbers", 0.9f, 5, 1.25f, 4, 0.25f},
    {"12-1", "sands_of_time", 0.9f, 6, 1.5f, 4, 0.1f},
    {"12-2", "high_seas", 0.9f, 6, 1.5f, 4, 0.3f},
    {"12-3", "slimey_pete", 0.9f, 6, 1.5f, 5, 0.5f},
    {"12-4", "behind_these_pirate_eyes", 0.9f, 6, 1.5f, 4, 0.5f},
    {"12-5", "scurvy_serpent", 0.9f, 6, 1.25f, 4, 0.1f},
    {"12-6", "hands_of_doom", 0.9f, 6, 1.25f, 4, 0.05f},
    {"13-1", "shipwreck_cove", 0.8f, 6, 1.0f, 4, 0.05f},
    {"13-2", "landfall", 0.9f, 6, 1.25f, 4, 0.4f},
    {"13-3", "bermuda_triangle", 0.9f, 6, 1.25f, 4, 0.5f},
    {"13-4", "raid_of_terror", 0.9f, 6, 1.25f, 4, 0.5f},
    {"13-5", "ye_death_spiral", 0.9f, 6, 1.25f, 4, 0.5f},
    {"13-6", "trade_winds", 0.9f, 6, 1.25f, 4, 0.5f},
    {"14-1", "whirlpools", 0.7f, 6, 1.0f, 4, 0.05f},
    {"14-2", "treasure_hunt", 0.9f, 6, 1.25f, 4, 0.25f},
    {"14-3", "come_about", 0.9f, 6, 1.25f, 4, 0.25f},
    {"14-4", "Shiver_Me_Timbers", 0.9f, 6, 1.0f, 4, 0.1f},
    {"14-5", "crossbones", 0.9f, 6, 1.25f, 4, 0.25f},
    {"14-6", "Brethren_Of_The_Coast", 0.9f, 6, 1.25f, 4, 0.35f},
    {"14-7", "plunder_path", 0.6f, 6, 1.25f, 4, 0.05f},
    {"15-1", "sea_monster", 0.2f, 6, 1.25f, 4, 0.05f},
    {"15-2", "treacherous_reef", 0.8f, 6, 1.25f, 4, 0.5f},
    {"15-3", "shipping_lanes", 0.8f, 6, 1.25f, 4, 0.5f},
    {"15-4", "hold_the_line", 0.8f, 6, 1.25f, 4, 0.1f},
    {"15-5", "powder_monkey", 0.8f, 6, 1.25f, 4, 0.1f},
    {"15-6", "dead_reckoning", 0.8f, 6, 1.25f, 4, 0.1f},
    {"15-7", "Isthmus_of_Panama", 0.8f, 6, 1.25f, 4, 0.1f},
});

// Linear search; the pointer leads into a constant table and stays valid for the whole run. Null
// means the key is unknown, which callers must check.
const MapDefaults* findMap(std::string_view key) {
  for (const MapDefaults& map : kMaps) {
    if (map.key == key) return &map;
  }
  return nullptr;
}

// Works like findMap, but on level names; with a duplicate name the first row would win.
const LevelEntry* findLevel(std::string_view name) {
  for (const LevelEntry& entry : kLevels) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

// Copies the names in table order, so an index into levelList is also an index into kLevels.
Levels::Levels() {
  levelList.reserve(kLevels.size());
  for (const LevelEntry& entry : kLevels) levelList.emplace_back(entry.name);
}

// Zero-based position in play order: "1-4" gives 3 and "2-1" gives 4. An unknown name gives -1, so
// check before using the result as an index.
int Levels::GetLevelId(const std::string& levelName) const {
  for (size_t i = 0; i < levelList.size(); ++i) {
    if (levelList[i] == levelName) return static_cast<int>(i);
  }
  return -1;
}

// An empty string means the level is not in the table.
std::string Levels::MapKey(const std::string& levelName) {
  const LevelEntry* entry = findLevel(levelName);
  return entry ? std::string(entry->map) : std::string();
}

void Levels::InitLevel(LevelSetup& level, int32_t stageIndex, int32_t levelIndex) const {
  // Both indices count from 0, so (4, 3) becomes "5-4".
  level.levelName = std::to_string(stageIndex + 1) + "-" + std::to_string(levelIndex + 1);
  // Cleared before the lookup, since GetDefaultLevelInit appends chains: a reused setup would
  // otherwise keep those of its previous level.
  level.chains.clear();
  level.backgroundScreen.clear();
  const LevelEntry* entry = findLevel(level.levelName);
  // An unknown level keeps its new name with no chains and no background; the remaining fields are
  // left as they were passed in.
  if (!entry) return;

  // Has to be set before the next call, which finds the map by this field.
  level.backgroundScreen = std::string(entry->map);
  GetDefaultLevelInit(level);
  // Both operands are floats, so the target is rounded as the table expects (1800 x 1.3 = 2340).
  level.stopScore = level.stopScore + level.stopScore * entry->k;
  // These replace defaults just loaded, so they must come after GetDefaultLevelInit.
  level.numBallColors = entry->numBallColors;
  level.levelMaxSpeed = entry->levelMaxSpeed;
  level.repeatOdds = entry->repeatOdds;
  // Changes the share but not the number of chains: for "9-1" the two chains of its map go from
  // 0.25 to 0.15 each.
  for (float& start : level.chains) start = entry->numBallsStartPct;
}

// Reads only backgroundScreen as its input and works without a level row, leaving the map's plain
// values. An unknown key changes nothing.
void Levels::GetDefaultLevelInit(LevelSetup& level) const {
  const MapDefaults* map = findMap(level.backgroundScreen);
  if (!map) return;

  // Appends one start share per chain, so the caller must empty the list first; a two-chain map
  // adds {0.25, 0.25}.
  level.chains.insert(level.chains.end(), static_cast<size_t>(map->chains), map->numBallsStartPct);
  // Assigned rather than accumulated, so running InitLevel again on the same setup scales from the
  // map's target and not from an already raised one.
  level.stopScore = map->stopScore;
  level.repeatOdds = map->repeatOdds;
  level.levelSpeed = map->levelSpeed;
  level.scoreStopBackupDistancePct = map->scoreStopBackupDistancePct;
  level.numBallColors = kNumBallColors;
  level.levelMaxSpeed = kLevelMaxSpeed;
  level.levelMinSpeed = kLevelMinSpeed;
}

}  // namespace game
