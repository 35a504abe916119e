#pragma once
#include <string>

#include "engine/core/events.h"

namespace game {

class GameControl;

// The platform bridge. Until the online services exist, the settings fetch ends at once with
// an error, as it would with no network.
class PhoneInterface : public engine::EventDispatcher {
 public:
  std::string_view className() const override { return "PhoneInterface"; }
  engine::Ref<GameControl> Control;
  virtual void init() {}
  virtual void UpdateOnlineConfig();

  // Substitutes until the online protocol and the companion calls exist: each does nothing.
  // Asks the server for its copy of the progress (first run).
  virtual void RequestGameData() {}
  // Sends a copy of the progress: the high score and the star and score level list texts.
  virtual void SaveLeveStarAndScore(int /*score*/, const std::string& /*stardata*/,
                                    const std::string& /*scoredata*/) {}
  // Asks the companion for its local copy of the progress (Android, first run).
  virtual void ReadLoaclData() {}
  // Asks the platform whether the network works (Android).
  virtual void GetNetWorkState() {}
  // Hands the high score of an entry to the platform leaderboard.
  virtual void SubmitScoreAuto(int /*index*/) {}
  // The platform's leaderboard, more-games, feedback and social pages.
  virtual void ShowLeaderBoard() {}
  virtual void ShowMoreGame() {}
  virtual void ShowFeedBack() {}
  virtual void ShowFaceBook() {}
  // Store pages: this game's rating page (iOS) and another application's page.
  virtual void OpenRatePage() {}
  virtual void OpenAppleAppPage(const std::string& /*appId*/) {}
  virtual void OpenGooglePlay(const std::string& /*appId*/) {}
};

class AndroidInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "AndroidInterface"; }
};

class IphoneInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "IphoneInterface"; }
};

}  // namespace game
