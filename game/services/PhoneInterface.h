#pragma once
#include <string>

#include "engine/core/events.h"

namespace engine {
class Json;
}

namespace game {

class GameControl;

// The platform bridge: every platform operation (each does nothing here) and the four exchanges
// with the game's web server. Each exchange is a timed sequence on the bridge's object: build
// the request, wait for its end, handle the reply once. A reply that is not a JSON object with a
// text "state" ends its exchange without effect; otherwise each member is applied on its own, and
// one that is missing or of another JSON type is skipped.
class PhoneInterface : public engine::EventDispatcher {
 public:
  std::string_view className() const override { return "PhoneInterface"; }
  engine::Ref<GameControl> Control;

  virtual void init() {}
  virtual void ShowMoreGame() {}
  virtual void ShowLeaderBoard() {}
  // Hands the high score of an entry to the platform leaderboard.
  virtual void SubmitScoreAuto(int /*index*/) {}
  virtual void SubmitInfiniteScoreAuto() {}
  virtual void SubmitHighScore() {}
  virtual void TostMessage(const std::string& /*msg*/) {}
  virtual void ShowFeedBack() {}
  virtual void ShowFaceBook() {}
  virtual void ShowTwitter() {}
  virtual void ShowShare() {}
  virtual void ShowInterstitial() {}
  virtual void HideAd() {}
  virtual void ShowAd() {}
  virtual void SaveScoreData(const std::string& /*data*/) {}
  virtual void SaveStarData(const std::string& /*data*/) {}
  virtual void LeaderBoardScoreCallback(const std::string& /*score*/) {}
  virtual void ShowWindows(const std::string& /*title*/, const std::string& /*content*/) {}
  // Asks the companion for its local copy of the progress (Android, first run).
  virtual void ReadLoaclData() {}
  // Asks the platform whether the network works (Android).
  virtual void GetNetWorkState() {}
  // Store pages: this game's rating page (iOS) and another application's page.
  virtual void OpenRatePage() {}
  virtual void OpenAppleAppPage(const std::string& /*appId*/) {}
  virtual void OpenGooglePlay(const std::string& /*appId*/) {}

  // The server exchanges.
  virtual void UpdateOnlineConfig();
  virtual void RequestGameData();
  virtual void SaveLeveStarAndScore(int score, const std::string& stardata, const std::string& scoredata);
  virtual void Activate();
  // Applies one reply member; `JsonStr` is the raw reply text, or none.
  void SaveKeyValue(const std::string& key, const std::string* JsonStr, const engine::Json& data);
  // `hostStr` without one trailing "/", then ":", then `part`.
  static std::string adaptationHost(const std::string& hostStr, const std::string& part);

  // Query and form values.
  static std::string PhoneType();

 private:
  void GET_UPDATE();
  void GET();
  void PostLeveStarAndScore(int score, const std::string& stardata, const std::string& scoredata);
  void Activate_Impl();
};

}  // namespace game
