#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class Level;

// The level catalogue: every level by name in play order, and the map, chains and difficulty
// each one is played with.
class Levels {
 public:
  // `rootMovie` is the gameplay page the chains are made for; none when only the list is read.
  explicit Levels(engine::GameObject rootMovie = {});

  // 0-based position of the first entry equal to `levelName`, or -1.
  int GetLevelId(const std::string& levelName) const;
  // Prepares `level` for its `stageIndex` and `levelIndex`: name, map key, chains and
  // parameters. A pair outside the catalogue leaves it with no map and no chains.
  void InitLevel(Level& level) const;
  // Appends one chain per path of the map named by `backgroundScreen` and writes that map's
  // default parameters; an unknown key changes nothing.
  void GetDefaultLevelInit(Level& level) const;
  // The map key a level name of the catalogue is played on, or empty.
  static std::string MapKey(const std::string& levelName);

  engine::GameObject rootMovie;
  std::vector<std::string> levelList;
};

}  // namespace game
