/*
 * Shows the new value at once and then pulses the display's scale up and back. Change starts the
 * repeated UpdateTween, which runs two halves of SaledoTime each, told apart by DoBack.
 */
#include "game/display/SaleTweenNum.h"

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "game/display/BaseEase.h"
#include "game/display/GameScoreScript.h"

namespace game {

void SaleTweenNum::Change(const engine::Params& Value) {
  score = Value ? static_cast<int>(Value->getInt("Score")) : 0;
  ShowScore();
  DoBack = false;
  SaleCurTime = 0;
  onEnterFrame("UpdateTween", nullptr);
}

void SaleTweenNum::UpdateTween() {
  const double now = scene().time();
  // 0 marks a half that has not started; its first step sets the start time.
  if (SaleCurTime == 0) SaleCurTime = now;
  const double e = now - SaleCurTime;
  GameScoreScript* display = Target.get();
  // The slack keeps a half at whole frames of the fixed clock, whose times are inexact.
  if (e + engine::kTimeSlack < SaledoTime) {
    const float t = static_cast<float>(e / SaledoTime);
    // The scale goes from 1 towards 1.5 in the first half and back in the second.
    const float s = 1 + (DoBack ? linear(0.5f, 0, t) : linear(0, 0.5f, t));
    if (display) display->gameObject().setLocalScale({s, s, s});
    return;
  }
  if (DoBack) {
    // Set exactly, as the last step before this can stop a little above 1.
    if (display) display->gameObject().setLocalScale({1, 1, 1});
    RemoveEnterFrame();
  } else {
    SaleCurTime = 0;
    DoBack = true;
  }
}

float SaleTweenNum::linear(float start, float end, float value) {
  return BaseEase::linear(start, end, value);
}

bool SaleTweenNum::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<SaleTweenNum> table{
      {"UpdateTween", [](SaleTweenNum& s, const engine::Params&) { s.UpdateTween(); }},
  };
  return table.call(*this, name, params) || NumEffect::Answer(name, params);
}

}  // namespace game
