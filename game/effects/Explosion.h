#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// Plays a 4 x 4 frame sheet on the mesh renderer of its object, row by row from the bottom-left
// frame, then destroys the object. Works in the after-all-updates step.
class Explosion : public engine::Component {
 public:
  std::string_view className() const override { return "Explosion"; }

  int32_t x = 0;  // column of the next frame
  int32_t y = 0;  // row of the next frame
  float speed = 0.03f;  // seconds per frame
  float nextFire = 0;   // engine time of the next frame
  bool end = false;
  bool rotate = false;  // spin about the object's own x axis while playing

  void onLateUpdate() override;

 private:
  bool turning_ = false;
  float turnedX_ = 0;     // degrees turned about the x axis so far
  float baseScaleY_ = 1;  // the object's y scale before the first turn
};

// Destroys its object 1.5 s after it first becomes active.
class RemoveExplision : public engine::Component {
 public:
  std::string_view className() const override { return "RemoveExplision"; }
  void onStart() override;
};

// Destroys its object when asked by name ("Dispose"), e.g. at the end of an animation.
class RemoveScript : public engine::Component {
 public:
  std::string_view className() const override { return "RemoveScript"; }
  void Dispose();
  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
