#include "game/levels/LevelScene.h"

#include <cstdio>

#include "game/gameplay/Utility.h"
#include "game/levels/Levels.h"
#include "game/ui/TemplateKit.h"

namespace game {

std::string LevelScenePicture(const std::string& bgName) { return "scenes/" + bgName + ".png"; }

engine::GameObject AddLevelScene(engine::GameObject parent, const std::string& levelName, int order) {
  const auto record = Utility::GetLevelDataClass(Levels::MapKey(levelName));
  float x = 240, y = 400;
  if (!record || std::sscanf(record->bgPos.c_str(), "%f,%f", &x, &y) != 2) {
    return addPicture(parent, "Scenery", "ui/page_main.png", 240, 400, order);
  }
  return addPicture(parent, "Scenery", LevelScenePicture(record->bgName), x, y, order);
}

}  // namespace game
