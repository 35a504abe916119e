/*
 * Chooses the background pictures of a level from its map record. The level name gives a map key,
 * the key gives a record, and the record's bgName is built into resource paths; LevelSceneOf picks
 * among them by what is really packaged, while LevelArt lists them all unchecked.
 */
#include "game/levels/LevelScene.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/files.h"

#include "game/levels/Levels.h"
#include "game/maps/MapRecords.h"

namespace game {
namespace {

bool packaged(const std::string& picture) {
  const auto path = engine::files::resourcePath(picture);
  // With an error code the file check reports failure as false instead of throwing.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

}  // namespace

std::string LevelScenePicture(const std::string& bgName) { return "scenes/" + bgName + ".png"; }

std::string LevelSceneRing(const std::string& bgName) { return "scenes/" + bgName + "_ring.png"; }

// Where the generator puts the default image host's pictures.
std::string LevelHostPicture(const std::string& bgName) { return "host/GameImages/Pelorinta/" + bgName + ".png"; }

LevelScene LevelSceneOf(const std::string& levelName) {
  const auto record = MakeLevelData(Levels::MapKey(levelName));
  float x = 0, y = 0;
  // The position must hold two numbers, such as "240,400"; otherwise the default floor is used.
  if (!record || std::sscanf(record->bgPos.c_str(), "%f,%f", &x, &y) != 2) return {};
  const std::string whole = LevelScenePicture(record->bgName);
  if (packaged(whole)) return {whole, x, y, {}, {}};
  const std::string ring = LevelSceneRing(record->bgName), middle = LevelHostPicture(record->bgName);
  // The ring has a gap in its middle, so it is used only together with the picture that fills it.
  if (packaged(ring) && packaged(middle)) return {ring, x, y, middle, whole};
  // Nothing of the scene yet: the plain floor stands in.
  return {};
}

std::vector<std::string> LevelArt(const std::string& levelName) {
  const auto record = MakeLevelData(Levels::MapKey(levelName));
  if (!record) return {};
  return {LevelScenePicture(record->bgName), LevelSceneRing(record->bgName), LevelHostPicture(record->bgName)};
}

}  // namespace game
