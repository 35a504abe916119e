#include "game/levels/LevelScene.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/files.h"

#include "game/levels/Levels.h"
#include "game/levels/maps/MapRecords.h"

namespace game {

std::string LevelScenePicture(const std::string& bgName) { return "scenes/" + bgName + ".png"; }

LevelScene LevelSceneOf(const std::string& levelName) {
  const auto record = MakeLevelData(Levels::MapKey(levelName));
  float x = 0, y = 0;
  if (!record || std::sscanf(record->bgPos.c_str(), "%f,%f", &x, &y) != 2) return {};
  // A page that packs the scenes apart may not have them yet: the plain floor stands in.
  const std::string picture = LevelScenePicture(record->bgName);
  const auto path = engine::files::resourcePath(picture);
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return {};
  return {picture, x, y};
}

}  // namespace game
