#pragma once
#include "game/display/Sprite.h"

namespace game {

// Base of every page and window: the two small moves with which they shift elements after the
// screen has been fitted.
class AdapteInterface : public Sprite {
 public:
  std::string_view className() const override { return "AdapteInterface"; }
  virtual void Adaptation() {}
  // Adds `byNum` to the object's world y.
  static void MoveBy(engine::GameObject Obj, float byNum);
  // Adds `byNum` to the object's y relative to its parent.
  static void MoveLocalBy(engine::GameObject Obj, float byNum);
};

}  // namespace game
