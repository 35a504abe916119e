#pragma once

namespace game {

// Progress on the level-select map and its road layout.
class LevelConfig {
 public:
  static int total_level;
  static int min_level;
  static int unlock_level;
  static int current_level;
  static int before_level;

  // Sets up the road layout of the level-select map.
  static void init();
  static void ResetStatics();
};

}  // namespace game
