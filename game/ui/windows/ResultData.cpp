#include "game/ui/windows/ResultData.h"

#include "game/gameplay/MainPage.h"

namespace game {

int ResultData::HighScoreOfLevelMode() {
  return MainPage::TotalBestScore();
}

// The bridge has no more-games page yet.
void ResultData::ShowMoreGame() {}

}  // namespace game
