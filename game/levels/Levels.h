#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The difficulty a level is played with; the gameplay's level is one.
struct LevelParameters {
  float stopScore = 0;
  int32_t numBallColors = 4;
  float levelSpeed = 1;
  float levelMaxSpeed = 1;
  float levelMinSpeed = 1;
  int32_t repeatOdds = 0;
  float scoreStopBackupDistancePct = 0;
};

// What a level is played with, as plain values: the catalogue writes them, the gameplay's level
// copies them in and makes one chain per entry of `chains`.
struct LevelSetup : LevelParameters {
  std::string levelName;
  std::string backgroundScreen;  // the map key
  std::vector<float> chains;     // each chain's numBallsStartPct, one per path of the map
};

// The level catalogue: every level by name in play order, and the map, chains and difficulty
// each one is played with.
class Levels {
 public:
  Levels();

  // 0-based position of the first entry equal to `levelName`, or -1.
  int GetLevelId(const std::string& levelName) const;
  // Prepares `level` for `stageIndex` and `levelIndex` (from 0): name, map key, chains and
  // parameters. A pair outside the catalogue leaves it with no map and no chains.
  void InitLevel(LevelSetup& level, int32_t stageIndex, int32_t levelIndex) const;
  // Appends one chain per path of the map named by `backgroundScreen` and writes that map's
  // default parameters; an unknown key changes nothing.
  void GetDefaultLevelInit(LevelSetup& level) const;
  // The map key a level name of the catalogue is played on, or empty.
  static std::string MapKey(const std::string& levelName);

  std::vector<std::string> levelList;
};

}  // namespace game
