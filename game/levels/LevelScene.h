#pragma once
#include <string>

namespace game {

// The packaged picture of a map's whole scene: the map's picture continued over the screen in
// its own theme, centred on bgPos like the map's picture, so that the fetched picture lands on
// it seamlessly. Named after the map's bgName.
std::string LevelScenePicture(const std::string& bgName);

// What the gameplay page shows under everything for a level: its map's scene centred on the
// map's bgPos (design units), or the page's plain floor for a level without a map or while its
// scene is not among the resources.
struct LevelScene {
  std::string picture = "ui/page_main.png";
  float x = 240, y = 400;
};
LevelScene LevelSceneOf(const std::string& levelName);

}  // namespace game
