#pragma once
#include <vector>

#include "game/ui/windows/WindowsBase.h"

namespace game {

class GameScoreScript;

// Opens when a level is won: counts the score of the play and then the level's best up, and
// only then lets the player go on.
class LevelCompleted : public WindowsBase {
 public:
  std::string_view className() const override { return "LevelCompleted"; }

  engine::Ref<GameButton> Next;
  engine::Ref<GameScoreScript> levelscore;
  engine::Ref<GameScoreScript> levelbest;
  int TmpScore = 0;
  int TmpBest = 0;
  int LevelId = -1;  // the level won, from 0; set by the page before init
  // Set by the template: pictures that pop in one after another as the window arrives.
  std::vector<engine::GameObject> Stars;
  bool ready = false;  // the counts are done and "next" takes presses

  // `best` is the level's best as saved after this play, so never below `score`.
  void init(int score, int best);
  void WindowsIn() override;
  void showInfoComplete();
  void NextHandle();
  void MoreHandle();
  void WindowsOut(const std::string& Type) override;
  void Dispose() override;
  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
