#pragma once
#include "game/ui/windows/WindowsBase.h"

namespace game {

class GameScoreScript;

// Opens when a level is lost: counts the high score of the level mode up, then lets the player
// play the level again or go back to the map.
class GameOver : public WindowsBase {
 public:
  std::string_view className() const override { return "GameOver"; }

  engine::Ref<GameScoreScript> ScoreNum;
  engine::Ref<GameButton> Back;
  engine::Ref<GameButton> Retry;
  bool ready = false;  // the count is done and the buttons take presses

  void init();
  void WindowsIn() override;
  void showInfoComplete();
  void BackHandle();
  void RetryHandle();
  void MoreHandle();
  void WindowsOut(const std::string& Type) override;
  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
