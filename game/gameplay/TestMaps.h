#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

class Level;

// A built-in map with catalogue-like parameters, playable before the level catalogue and the
// maps exist.
struct TestMap {
  struct Shooter {
    float x, y, ro;
  };
  std::string name;
  std::vector<std::vector<std::string>> paths;  // "x,y" texts in design space, one list per chain
  std::vector<Shooter> shooters;
  std::vector<std::string> coins;  // "x,y"
  float stopScore = 0;
  int numBallColors = 4;
  float levelMaxSpeed = 1;
  float levelMinSpeed = 1;
  int repeatOdds = 3;
  float numBallsStartPct = 0;
};

// The map of that name ("test", "test2"), or none.
const TestMap* FindTestMap(std::string_view name);
std::vector<std::string> TestMapNames();

// What the catalogue does for a level, for the test map named by the level's `levelName`:
// parameters, map key and one chain per path. Nothing for any other name.
void FillTestLevel(Level& level);
// What loading does with the map named by `backgroundScreen`: paths into the chains and their
// waypoints, shooters, coin places and holes. False for an unknown map.
bool LoadTestMap(Level& level);

}  // namespace game
