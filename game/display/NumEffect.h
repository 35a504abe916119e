#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

class GameScoreScript;

// Animated change of a number display. The display tells the kinds apart by class and calls
// each kind's own init and Change.
class NumEffect : public Sprite {
 public:
  std::string_view className() const override { return "NumEffect"; }

  engine::Ref<GameScoreScript> Target;
  int score = 0;  // the value shown last
  std::string Name = "NumEffect";

  void init(GameScoreScript* target, int tScore, const engine::Params& Value);
  void reInit() { score = 0; }
  void reInit(int /*initScore*/) {}
  void ShowScore();
  void Change(const engine::Params& /*Value*/) {}
};

}  // namespace game
