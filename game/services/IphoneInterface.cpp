/*
 * Implements the bridge calls for iPhone, mostly as log lines. Score submission is bookkeeping on
 * the GameData vectors, and it needs init to have created GameCenterObj and GameData::InitAry to
 * have sized those vectors.
 */
#include "game/services/IphoneInterface.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/services/GameData.h"

namespace game {
namespace {

bool inRange(size_t size, int index) { return index >= 0 && static_cast<size_t>(index) < size; }

// Store and rating ids shorter than this are placeholders.
constexpr size_t kShortestStoreId = 6;

}  // namespace

void IphoneInterface::init() { GameCenterObj = scene().instantiate(GameCenter_link, gameObject()); }

// Acts only on a score above the last one noted: with 350 noted, a high score of 350 is skipped,
// while 400 is noted and marks a copy as due. A score of 0 is ignored.
void IphoneInterface::SubmitScoreAuto(int index) {
  if (!inRange(GameData::SubmitHighScore.size(), index) || !inRange(GameData::CanSubmitToServer.size(), index)) {
    return;
  }
  const int high = GameData::getHighScore(index);
  const auto slot = static_cast<size_t>(index);
  if (high == 0 || GameData::SubmitHighScore[slot] >= high || !GameCenterObj) return;
  GameData::SubmitHighScore[slot] = high;
  GameData::CanSubmitToServer[slot] = true;
}

void IphoneInterface::SaveScoreData(const std::string& data) { engine::log::info(data); }
void IphoneInterface::SaveStarData(const std::string& data) { engine::log::info(data); }

void IphoneInterface::OpenAppleAppPage(const std::string& appleId) {
  if (GameData::IsDebug) engine::log::debug("OpenAppleAppPage===" + appleId);
  // Ids of up to five characters are dropped without the info line.
  if (appleId.size() < kShortestStoreId) return;
  engine::log::info("store page of " + appleId + " is not available here");
}

void IphoneInterface::OpenRatePage() {
  if (GameData::RateAppId.size() < kShortestStoreId) return;
  engine::log::info("rating page of " + GameData::RateAppId + " is not available here");
}

void IphoneInterface::ShowMoreGame() {
  if (GameData::IsDebug) engine::log::debug("ShowMoreGame");
}

}  // namespace game
