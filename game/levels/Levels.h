#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

// The level catalogue: every level by name in play order.
class Levels {
 public:
  explicit Levels(engine::GameObject rootMovie = {});

  // 0-based position of the first entry equal to `levelName`, or -1.
  int GetLevelId(const std::string& levelName) const;

  engine::GameObject rootMovie;
  std::vector<std::string> levelList;
};

}  // namespace game
