#pragma once
#include <string_view>

#include "game/display/Sprite.h"

namespace game {

// One small star of the star ring.
class Star_Small : public Sprite {
 public:
  std::string_view className() const override { return "Star_Small"; }
};

}  // namespace game
