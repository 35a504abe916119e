#include "game/ui/windows/ResultData.h"

#include "game/services/GameData.h"

namespace game {

int ResultData::HighScoreOfLevelMode() {
  return GameData::getHighScore(GameData::levelMode_Index);
}

// The bridge has no more-games page yet.
void ResultData::ShowMoreGame() {}

}  // namespace game
