/*
 * Holds level progress as static numbers shared by the whole program.
 */
#include "game/levels/LevelConfig.h"

namespace game {

int LevelConfig::total_level;
int LevelConfig::min_level;
int LevelConfig::unlock_level;
int LevelConfig::current_level;
int LevelConfig::before_level;

void LevelConfig::init() {}

void LevelConfig::ResetStatics() {
  total_level = 0;
  min_level = 0;
  unlock_level = 1;
  current_level = 1;
  before_level = 1;
}

namespace {
// Runs the reset during static initialisation, so three of the numbers start at 1.
const bool kInitialised = (LevelConfig::ResetStatics(), true);
}

}  // namespace game
