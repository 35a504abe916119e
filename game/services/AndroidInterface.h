#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "game/services/PhoneInterface.h"

namespace game {

class Companion;

// The bridge on Android: every operation ends in one event to the companion activity; the
// companion answers through the callbacks below, called by name on "AndroidManager".
class AndroidInterface : public PhoneInterface {
 public:
  std::string_view className() const override { return "AndroidInterface"; }

  // The companion, obtained on first use.
  std::shared_ptr<Companion> activity;
  // The latest events that reached the companion, oldest first, for the state dump.
  static constexpr size_t kSentKept = 32;
  std::deque<std::pair<std::string, std::string>> SentEvents;

  void onStart() override;
  void init() override;
  void ShowMoreGame() override;
  void ShowLeaderBoard() override;
  void SubmitScoreAuto(int index) override;
  void SaveStarData(const std::string& data) override;
  void SaveScoreData(const std::string& data) override;
  void ReadLoaclData() override;
  void OpenGooglePlay(const std::string& url) override;
  void TostMessage(const std::string& msg) override;
  void ShowFeedBack() override;
  void ShowFaceBook() override;
  void ShowTwitter() override;
  void ShowShare() override;
  void ShowInterstitial() override;
  void HideAd() override;
  void ShowAd() override;
  void ShowWindows(const std::string& title, const std::string& content) override;
  void GetNetWorkState() override;

  // Callbacks of the companion.
  void LeaderBoardScoreCallback(const std::string& score) override;
  void LoadScoreDataCallBack(const std::string& ScoreStr);
  void LoadStarDataCallBack(const std::string& StarStr);
  void CallBackNetState(const std::string& State);
  void BackUmengData(const std::string& Value);

  bool Answer(std::string_view name, const engine::Params& params) override;

  // The event name of SubmitScoreAuto: the name and one NUL character.
  static const std::string kSubmitScoreEvent;

 private:
  void send(const std::string& name, const std::string& arg);
};

}  // namespace game
