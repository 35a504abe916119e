#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"
#include "game/effects/Spline.h"

namespace game {

class GameScoreScript;
class IntervalTimer;

// A number that swings back, flies along a curve to a point and announces its arrival with
// "flyscoreend" (a FlyEvent carrying `Score`), then removes itself.
class FlyScore_style : public Sprite {
 public:
  std::string_view className() const override { return "FlyScore_style"; }

  std::string TimerLink;  // template of the timer that drives the flight
  engine::Ref<GameScoreScript> Txt;
  engine::Ref<IntervalTimer> moving2;
  // Design x and design y along the flight; made per flight.
  Spline spX;
  Spline spY;
  float MaxScale = 0.8f;  // size at arrival
  int32_t Score = 0;

  // From world `b_pos` to world `e_pos`. `Para2`: "maxTime" (seconds, 1) and "delay" (seconds, 0).
  void init(int score, engine::Vec3 b_pos, engine::Vec3 e_pos, const engine::Params& Para2);
  void OnMoveFonting(const engine::Params& Para);
  void OnMoveFontComplete(const engine::Params& Para);
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
