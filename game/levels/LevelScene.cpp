#include "game/levels/LevelScene.h"

#include <cstdio>

#include "game/levels/Levels.h"
#include "game/levels/maps/MapRecords.h"

namespace game {

std::string LevelScenePicture(const std::string& bgName) { return "scenes/" + bgName + ".png"; }

LevelScene LevelSceneOf(const std::string& levelName) {
  const auto record = MakeLevelData(Levels::MapKey(levelName));
  float x = 0, y = 0;
  if (!record || std::sscanf(record->bgPos.c_str(), "%f,%f", &x, &y) != 2) return {};
  return {LevelScenePicture(record->bgName), x, y};
}

}  // namespace game
