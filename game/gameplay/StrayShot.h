#pragma once
#include "engine/core/component.h"

namespace game {

class Ball;

// A shot that has left the play area flies on across the rest of the screen, for the eye only:
// the level has let it go already, so the game is the same on every screen shape.
class StrayShot : public engine::Component {
 public:
  std::string_view className() const override { return "StrayShot"; }
  // A copy of the shot's look under `parent`, flying on at `unitsPerTick` design units a tick
  // of the gameplay, towards `angle` (design degrees, 0 up, clockwise).
  static void Launch(engine::GameObject parent, const Ball& shot, float angle, float unitsPerTick);
  void onUpdate() override;

 private:
  engine::Vec3 velocity_;  // world units a second
  double last_ = -1;
};

}  // namespace game
