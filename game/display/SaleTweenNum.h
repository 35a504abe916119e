#pragma once
#include <string_view>

#include "game/display/NumEffect.h"

namespace game {

// Shows the new value at once and pulses the display: it grows to 1.5 times its size and
// shrinks back, each half lasting `SaledoTime`.
class SaleTweenNum : public NumEffect {
 public:
  SaleTweenNum() {
    Name = "SaleTweenNum";
    DalayTime = 0.01;
  }
  std::string_view className() const override { return "SaleTweenNum"; }

  double SaledoTime = 0.3;
  double SaleCurTime = 0;  // start of the current half; 0 until the first step
  bool DoBack = false;     // in the shrinking half

  void init(GameScoreScript* target, int tScore, const engine::Params& Value) {
    NumEffect::init(target, tScore, Value);
  }
  void reInit() { NumEffect::reInit(); }
  // `Value`: "Score", the new value.
  void Change(const engine::Params& Value);
  void UpdateTween();
  static float linear(float start, float end, float value);

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
