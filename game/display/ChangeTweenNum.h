#pragma once
#include <string>
#include <string_view>

#include "game/display/NumEffect.h"

namespace game {

// Counts the shown value up towards a target in steps, faster the more is still to add, and
// calls back by name one interval after the last step.
class ChangeTweenNum : public NumEffect {
 public:
  ChangeTweenNum() { Name = "ChangeTweenNum"; }
  std::string_view className() const override { return "ChangeTweenNum"; }

  int AddScore = 0;  // still to add
  int tmp_add = 5;   // step
  double delay = 0;  // seconds to wait before counting
  std::string Callback;  // empty: none
  engine::GameObject CallbackTarget;

  // `Value`: "Callback", "CallbackTarget".
  void init(GameScoreScript* target, int tScore, const engine::Params& Value);
  void reInit(int initScore);
  // `Value`: "Score" (amount to add), "add" (step, 0 for 5), "delay" (optional).
  void Change(const engine::Params& Value);
  void ScoreAddScore();
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  void DelayDoHandle();
};

}  // namespace game
