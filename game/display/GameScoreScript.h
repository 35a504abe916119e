#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/params.h"

namespace game {

class Num;
class NumEffect;

// One number display: a row of digit positions laid out left, right or centred, with an
// optional effect for animated changes (count-up or pulse).
class GameScoreScript : public engine::Component {
 public:
  std::string_view className() const override { return "GameScoreScript"; }

  // Settings made with the template.
  std::string num;          // template of one digit position
  std::string Effect_Link;  // template of the number effect; empty: none
  std::string Name;         // digit style handed to every position
  int wei = 1;              // number of positions
  bool showAll = false;     // leading zeros
  std::string align = "center";
  float numWidth = 0.5f;  // world units between neighbouring digits
  float Sale = 1;         // scale of every digit sprite

  std::vector<engine::Ref<Num>> NumList;  // element 0 is the ones digit
  int crrrentScore = 0;
  engine::Ref<NumEffect> NumTween;

  void init();
  void setNumber(int score);
  // `Value`: "addNum" (count-up step), "delay", "callback", "callbackTarget". For a count-up
  // effect `score` is the amount to add; for a pulse it is the new value.
  void TweenToNumber(int score, const engine::Params& Value);
  void ReInit(int InitScore);
  // The "addNum" step with which a count of `amount` takes about 30 steps.
  static int CountStep(int amount) { return amount < 150 ? 5 : amount / 30; }
  float getpositionX(int p, int weiNum) const;
  void Dispose();

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
