/*
 * Names the pictures each page needs and loads some of them ahead of use. A name ending in a slash
 * stands for a folder, any other for one file. The gameplay page adds the chosen level's own art
 * to its fixed list, and ArtInPlayOrder strings the map, gameplay and level art into one sequence.
 */
#include "game/ui/PageArt.h"

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/render/pictures.h"

#include "game/audio/SoundManage.h"
#include "game/levels/LevelScene.h"
#include "game/levels/Levels.h"
#include "game/ui/ArtBands.h"
#include "game/ui/GameControl.h"

namespace game {
namespace {

// The shade over the soft copies beside a page's picture (ArtBands) goes with every page.
const std::vector<std::string> kMenu = {"menu/", "ui/edge_shade.png"};
const std::vector<std::string> kMap = {"levelmap/", "digits/", "ui/edge_shade.png"};
const std::vector<std::string> kGameplay = {"game/", "balls/", "windows/", "digits/", "ui/"};

// A level's pictures, its scene's wide part and soft copy with them.
void addLevelArt(std::vector<std::string>& names, const std::string& levelName) {
  std::vector<std::string> art = LevelArt(levelName);
  // front() below needs at least one entry.
  if (art.empty()) return;
  // This is a copy because the loop moves the strings out of art, and the name is still needed
  // afterwards.
  const std::string scene = art.front();
  for (std::string& name : art) names.push_back(std::move(name));
  names.push_back(ArtBands::WidePartOf(scene));
  names.push_back(ArtBands::SoftCopyOf(scene));
}

}  // namespace

// levelName matters only for the gameplay page; an unknown page gets an empty list.
std::vector<std::string> PageArt(int pageId, const std::string& levelName) {
  switch (pageId) {
    case GameControl::MENU_INDEX:
      return kMenu;
    case GameControl::LEVEL_INDEX:
      return kMap;
    case GameControl::MAIN_INDEX: {
      std::vector<std::string> names = kGameplay;
      addLevelArt(names, levelName);
      return names;
    }
    default:
      return {};
  }
}

void WarmLevelScene(const std::string& levelName) {
  const LevelScene look = LevelSceneOf(levelName);
  engine::warmPicture(look.picture);
  // Only some scenes have a wide part.
  const std::string wide = ArtBands::WidePartOf(look.whole.empty() ? look.picture : look.whole);
  std::error_code ec;
  if (const auto path = engine::files::resourcePath(wide); path && std::filesystem::is_regular_file(*path, ec)) {
    engine::warmPicture(wide);
  }
  if (!look.middle.empty()) engine::warmPicture(look.middle);
}

void WarmTitleMenu() {
  std::error_code ec;
  for (const std::string& name : kMenu) {
    if (name.back() != '/') {
      engine::warmPicture(name);
      continue;
    }
    const auto folder = engine::files::resourcePath(name);
    if (!folder) continue;
    // If the folder cannot be opened, ec takes the error and the loop runs zero times. Subfolders
    // are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, ec)) {
      if (entry.path().extension() == ".png") engine::warmPicture(name + entry.path().filename().string());
    }
  }
}

std::vector<std::string> ArtInPlayOrder(int fromLevel) {
  std::vector<std::string> names = kMap;
  names.insert(names.end(), kGameplay.begin(), kGameplay.end());
  const auto& levels = Levels().levelList;
  const size_t n = levels.size();
  // With 10 levels, 3 gives the order 3 to 9, then 0 to 2; a negative or too large fromLevel
  // starts at 0.
  const size_t first = fromLevel > 0 && static_cast<size_t>(fromLevel) < n ? static_cast<size_t>(fromLevel) : 0;
  // Repeats are kept: "digits/" already stands in both lists above.
  for (size_t i = 0; i < n; ++i) addLevelArt(names, levels[(first + i) % n]);
  names.push_back(MusicManage::DefaultMusicClip());
  return names;
}

}  // namespace game
