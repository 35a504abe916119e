#pragma once

namespace game {

// What the result windows ask of the saved progress and the platform, in one place until those
// offer it themselves.
class ResultData {
 public:
  // The high score of the level mode: the sum of the best scores of every level.
  static int HighScoreOfLevelMode();
  // The platform's more-games page.
  static void ShowMoreGame();
};

}  // namespace game
