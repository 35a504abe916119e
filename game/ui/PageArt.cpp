#include "game/ui/PageArt.h"

#include "game/audio/SoundManage.h"
#include "game/levels/LevelScene.h"
#include "game/levels/Levels.h"
#include "game/ui/GameControl.h"

namespace game {
namespace {

const std::vector<std::string> kMenu = {"menu/"};
const std::vector<std::string> kMap = {"levelmap/", "digits/"};
const std::vector<std::string> kGameplay = {"game/", "balls/", "windows/", "digits/", "ui/"};

}  // namespace

std::vector<std::string> PageArt(int pageId, const std::string& levelName) {
  switch (pageId) {
    case GameControl::MENU_INDEX:
      return kMenu;
    case GameControl::LEVEL_INDEX:
      return kMap;
    case GameControl::MAIN_INDEX: {
      std::vector<std::string> names = kGameplay;
      for (std::string& name : LevelArt(levelName)) names.push_back(std::move(name));
      return names;
    }
    default:
      return {};
  }
}

std::vector<std::string> ArtInPlayOrder(int fromLevel) {
  std::vector<std::string> names = kMap;
  names.insert(names.end(), kGameplay.begin(), kGameplay.end());
  const auto& levels = Levels().levelList;
  const size_t n = levels.size();
  const size_t first = fromLevel > 0 && static_cast<size_t>(fromLevel) < n ? static_cast<size_t>(fromLevel) : 0;
  for (size_t i = 0; i < n; ++i) {
    for (std::string& name : LevelArt(levels[(first + i) % n])) names.push_back(std::move(name));
  }
  names.push_back(MusicManage::DefaultMusicClip());
  return names;
}

}  // namespace game
