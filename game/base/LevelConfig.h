#pragma once
#include <string>
#include <vector>

namespace game {

// The level-select map: the road of each map page and the player's place on it.
class LevelConfig {
 public:
  static int total_level;
  static int min_level;
  // Highest level number (from 1) that may be played; -1 until saved data have been read.
  static int unlock_level;
  // The level the you-are-here marker belongs to.
  static int current_level;
  // The level whose win unlocked `current_level` while the marker has not walked yet.
  static int before_level;
  // Six map pages; each holds one road entry per level in level order: "x|y|x|y..." in design
  // space, the level's tile first, then the road dots towards the next tile. A page's last
  // entry is the tile alone.
  using MapPage = std::vector<std::string>;
  static std::vector<MapPage> map;

  // Builds the six map pages.
  static void init();
  static void ResetStatics();
};

}  // namespace game
