#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;

// The blast of a "BoomBall": eleven steps of growing, then shrinking diameter; each step pops
// every chain ball, of every chain, strictly inside the step's reach. Afterwards the chain of
// the bomb looks for gaps to close and the blast goes.
class BoomEffect : public BaseSprite {
 public:
  std::string_view className() const override { return "BoomEffect"; }

  engine::Ref<MainPage> rootMovie;
  int32_t ballLineIndex = 0;
  // Diameter per step, design units; steps use 1 to 11.
  std::array<float, 15> BombWidth{0, 60, 90, 110, 125, 140, 150, 165, 170, 180, 150, 140, 130, 100, 80};
  int32_t GoTimes = 0;
  float xx = 0;
  float yy = 0;

  // Centre (xx, yy) in design space.
  void init(engine::Ref<MainPage> rootMovie, int32_t LineIndex, float xx, float yy);
  void DoEnterFrame();
  void Dispose() override;

  // "init" by name takes "rootMovie" (the page's object), "LineIndex", "xx" and "yy".
  bool Answer(std::string_view name, const engine::Params& params) override;

  // Template "BoomEffect".
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
