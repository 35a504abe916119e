/*
 * Keeps the display and the starting value for the number effects, and hands score to the display
 * while it exists.
 */
#include "game/display/NumEffect.h"

#include "game/display/GameScoreScript.h"

namespace game {

void NumEffect::init(GameScoreScript* target, int tScore, const engine::Params& /*Value*/) {
  Target = target;
  score = tScore;
}

void NumEffect::ShowScore() {
  if (GameScoreScript* display = Target.get()) display->setNumber(score);
}

}  // namespace game
