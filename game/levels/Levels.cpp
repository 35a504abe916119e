#include "game/levels/Levels.h"

namespace game {
namespace {

// Levels per stage: stages 1-5 have 4, 6-9 have 5, 10-13 have 6, 14-15 have 7.
int levelsInStage(int stage) {
  if (stage <= 5) return 4;
  if (stage <= 9) return 5;
  if (stage <= 13) return 6;
  return 7;
}

}  // namespace

Levels::Levels(engine::GameObject root) : rootMovie(root) {
  for (int stage = 1; stage <= 15; ++stage) {
    for (int level = 1; level <= levelsInStage(stage); ++level) {
      levelList.push_back(std::to_string(stage) + "-" + std::to_string(level));
    }
  }
}

int Levels::GetLevelId(const std::string& levelName) const {
  for (size_t i = 0; i < levelList.size(); ++i) {
    if (levelList[i] == levelName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace game
