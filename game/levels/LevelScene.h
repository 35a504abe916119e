#pragma once
#include <string>
#include <vector>

namespace game {

// The packaged picture of a map's whole scene: the map's picture continued over the screen in
// its own theme, centred on bgPos like the map's picture, so that the fetched picture lands on
// it seamlessly. Named after the map's bgName.
std::string LevelScenePicture(const std::string& bgName);

// The same scene without its middle, the part the map's picture covers: a page that downloads
// its pictures gets each map's picture once, and shows its packaged copy there at once.
std::string LevelSceneRing(const std::string& bgName);

// The packaged copy of a map's picture, laid out as on the image host (the default image host
// is this folder of the resources).
std::string LevelHostPicture(const std::string& bgName);

// What the gameplay page shows under everything for a level: its map's scene (or the scene's
// ring) centred on the map's bgPos (design units), or the page's plain floor for a level
// without a map or while its scene is not among the resources. With a ring, `middle` names the
// packaged map's picture that fills it until the loading overlay has fetched the picture.
// `whole` names the picture whose wide part and soft copy carry it on past its edges, when
// that is not `picture` itself: a ring's scene.
struct LevelScene {
  std::string picture = "ui/page_main.png";
  float x = 240, y = 400;
  std::string middle;
  std::string whole;
};
LevelScene LevelSceneOf(const std::string& levelName);

// The packaged pictures a level may show beside the gameplay page's own: its scene (first), the
// scene's ring and its map's picture; none for a level without a map.
std::vector<std::string> LevelArt(const std::string& levelName);

}  // namespace game
