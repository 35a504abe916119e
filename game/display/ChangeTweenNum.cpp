/*
 * Adds an amount to the shown score bit by bit. Change piles the amount onto AddScore and picks
 * the pace, then a repeated call by name to ScoreAddScore moves it into score and shows each stage
 * through the display. When nothing is left, the repetition stops and the callback goes out.
 */
#include "game/display/ChangeTweenNum.h"

#include "engine/core/scene.h"

namespace game {

void ChangeTweenNum::init(GameScoreScript* target, int tScore, const engine::Params& Value) {
  NumEffect::init(target, tScore, Value);
  Callback = Value ? Value->getText("Callback") : std::string();
  CallbackTarget = Value ? Value->getObject("CallbackTarget") : engine::GameObject();
  AddScore = 0;
  ShowScore();
}

void ChangeTweenNum::reInit(int initScore) {
  score = 0;
  score = initScore;
  // A count still running finds nothing left at its next step and ends there, callback included.
  AddScore = 0;
  tmp_add = 5;
  ShowScore();
}

void ChangeTweenNum::Change(const engine::Params& Value) {
  const engine::Params value = Value ? Value : engine::makeParams();
  const int step = static_cast<int>(value->getInt("add"));
  // A negative step would count away from the target for ever.
  tmp_add = step > 0 ? step : 5;
  // Adding rather than assigning lets a change made during a count extend it.
  AddScore += static_cast<int>(value->getInt("Score"));

  if (AddScore < 30) {
    DalayTime = 0.2;
  } else if (AddScore < 100) {
    DalayTime = 0.02;
    // With the default step of 5, an amount of 40 gets a step of 15 and counts 15, 15, 10.
    if (tmp_add <= 14) tmp_add = 15;
  } else {
    DalayTime = 0.01;
    if (AddScore > 150 && tmp_add < 30) tmp_add = 30;
  }

  RemoveEnterFrame();
  if (value->has("delay")) delay = value->getReal("delay");
  if (delay > 0) {
    stopSequence("DelayDoHandle");
    DelayDoHandle();
  } else {
    onEnterFrame("ScoreAddScore", nullptr);
  }
}

void ChangeTweenNum::DelayDoHandle() {
  startSequence("DelayDoHandle").wait(delay).then([this] { onEnterFrame("ScoreAddScore", nullptr); });
}

void ChangeTweenNum::ScoreAddScore() {
  if (AddScore > 0) {
    if (AddScore < tmp_add) {
      score += AddScore;
      AddScore = 0;
    } else {
      score += tmp_add;
      AddScore -= tmp_add;
    }
    ShowScore();
    return;
  }
  // Stopped before the message, so a count the receiver starts from it is not cancelled here.
  RemoveEnterFrame();
  AddScore = 0;
  if (!Callback.empty() && CallbackTarget) engine::SendMessage(CallbackTarget, Callback);
}

void ChangeTweenNum::Dispose() {
  // The pending wait captures this, so it has to end before the object goes.
  stopSequence("DelayDoHandle");
  Callback.clear();
  CallbackTarget = {};
  gameObject().destroy();
}

bool ChangeTweenNum::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<ChangeTweenNum> table{
      {"ScoreAddScore", [](ChangeTweenNum& c, const engine::Params&) { c.ScoreAddScore(); }},
  };
  return table.call(*this, name, params) || NumEffect::Answer(name, params);
}

}  // namespace game
