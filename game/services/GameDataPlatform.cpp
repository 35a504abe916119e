// The platform services of GameData: each goes to the bridge; iOS has no adverts.
#include "engine/core/log.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

// Null while no bridge is set. The callers below test the result, so a call made without a bridge
// does nothing.
PhoneInterface* bridge() { return GameData::GameInterface.get(); }
bool onIphone() { return GameData::Platform == GameConfig::IPHONE; }

void debugLog(const char* line) {
  if (GameData::IsDebug) engine::log::debug(line);
}

}  // namespace

void GameData::ShowLeaderBoard() {
  if (PhoneInterface* b = bridge()) b->ShowLeaderBoard();
}

void GameData::ShowMoreGame() {
  debugLog("ShowMoreGame");
  if (PhoneInterface* b = bridge()) b->ShowMoreGame();
}

void GameData::ShowAd() {
  debugLog("ShowAd");
  // The log line comes before this test, so a debug log shows the call even where it ends here, on
  // iOS or without a bridge.
  if (PhoneInterface* b = bridge(); b && !onIphone()) b->ShowAd();
}

void GameData::HideAd() {
  debugLog("HideAd");
  if (PhoneInterface* b = bridge(); b && !onIphone()) b->HideAd();
}

void GameData::ShowInterstitial() {
  if (PhoneInterface* b = bridge(); b && !onIphone()) b->ShowInterstitial();
}

void GameData::TostMessage(const std::string& Msg) {
  // Dropped on iOS like the adverts, though it is a plain message; ShowWindows below has no such
  // test and reaches the bridge on either platform.
  if (PhoneInterface* b = bridge(); b && !onIphone()) b->TostMessage(Msg);
}

void GameData::ShowWindows(const std::string& title, const std::string& content) {
  if (PhoneInterface* b = bridge()) b->ShowWindows(title, content);
}

}  // namespace game
