/*
 * Turns the game's phone requests into named text events for the companion and writes the
 * companion's answers into GameData. Requests go out through send, which obtains the companion if
 * there is none yet; answers come in by name through Answer, which picks the callback from a
 * table. With GameData::IsDebug set, no companion is obtained and no event leaves. SubmitHighScore
 * is shared by both directions: it remembers the best score already submitted or reported back.
 */
#include "game/services/AndroidInterface.h"

#include "engine/core/log.h"
#include "game/services/Companion.h"
#include "game/services/GameData.h"
#include "game/services/LevelListText.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

// The argument of events that have nothing to pass.
const std::string kVorn = "vorn";

bool inRange(size_t size, int index) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

// The length is given because a string built from the bare literal would stop at the NUL: 15
// letters plus the NUL make 16. A comparison with plain "SubmitScoreAuto" does not match.
const std::string AndroidInterface::kSubmitScoreEvent{"SubmitScoreAuto\0", 16};

void AndroidInterface::onStart() {
  // Named in debug runs too, since the callbacks are addressed to this object name.
  gameObject().setName("AndroidManager");
  if (!GameData::IsDebug) init();
}

void AndroidInterface::init() {
  // A second call does nothing once a companion is held, so send and onStart may both come here in
  // either order.
  if (activity) return;
  gameObject().setName("AndroidManager");
  if (GameData::IsDebug) return;
  activity = CurrentCompanion();
  if (activity) activity->attach(scene());
}

void AndroidInterface::send(const std::string& name, const std::string& arg) {
  if (!activity) init();
  if (GameData::IsDebug || !activity) return;
  // Recorded before delivery, so an event sent from within onEvent is listed after this one. The
  // 33rd entry pushes out the oldest.
  SentEvents.emplace_back(name, arg);
  if (SentEvents.size() > kSentKept) SentEvents.pop_front();
  activity->onEvent(name, arg);
}

void AndroidInterface::ShowMoreGame() { send("MoreGame", kVorn); }

void AndroidInterface::ShowLeaderBoard() {
  engine::log::info("ShowLeaderBoard");
  send("ShowLeaderBoard", kVorn);
}

void AndroidInterface::SubmitScoreAuto(int index) {
  // Both lists are checked because both are written at this index below.
  if (!inRange(GameData::SubmitHighScore.size(), index) || !inRange(GameData::CanSubmitToServer.size(), index)) {
    return;
  }
  const int high = GameData::getHighScore(index);
  const auto slot = static_cast<size_t>(index);
  // Sends only a score above the last one submitted: with 500 remembered and a high score of 800,
  // 800 is remembered and sent as "800", and a repeat call returns here.
  if (high == 0 || GameData::SubmitHighScore[slot] >= high) return;
  GameData::SubmitHighScore[slot] = high;
  GameData::CanSubmitToServer[slot] = true;
  send(kSubmitScoreEvent, std::to_string(high));
}

void AndroidInterface::SaveStarData(const std::string& data) { send("SaveStarString", data); }
void AndroidInterface::SaveScoreData(const std::string& data) { send("SaveScoreString", data); }
void AndroidInterface::ReadLoaclData() { send("RequestGameData", kVorn); }

void AndroidInterface::OpenGooglePlay(const std::string& url) {
  if (GameData::IsDebug) engine::log::debug("OpenGooglePlay===" + url);
  send("OpenGooglePlay", url);
}

void AndroidInterface::TostMessage(const std::string& msg) { send("TostMessage", msg); }
void AndroidInterface::ShowFeedBack() { send("FeedBack", kVorn); }
void AndroidInterface::ShowFaceBook() { send("FaceBook", kVorn); }
void AndroidInterface::ShowTwitter() { send("Twitter", kVorn); }
void AndroidInterface::ShowShare() { send("Share", kVorn); }

void AndroidInterface::ShowInterstitial() {
  if (GameData::IsDebug) engine::log::debug("ShowInterstitial");
  send("Interstitial", kVorn);
}

void AndroidInterface::HideAd() { send("HideAds", kVorn); }
void AndroidInterface::ShowAd() { send("ShowAds", kVorn); }
// The event carries one text, so the title is dropped.
void AndroidInterface::ShowWindows(const std::string& /*title*/, const std::string& content) {
  send("ShowWindows", content);
}
void AndroidInterface::GetNetWorkState() { send("GetNetWork", kVorn); }

void AndroidInterface::LeaderBoardScoreCallback(const std::string& score) {
  const int value = DecimalOrZero(score);
  if (value <= 0) return;
  // Raising this mark as well keeps SubmitScoreAuto(0) from sending a score that the reported one
  // already covers. A lower report, say 300 against 500, changes neither list.
  if (!GameData::SubmitHighScore.empty() && GameData::SubmitHighScore[0] < value) GameData::SubmitHighScore[0] = value;
  if (!GameData::HIGHSCORE.empty() && GameData::HIGHSCORE[0] < value) {
    GameConfig::GemChange = true;
    GameData::HIGHSCORE[0] = value;
  }
  GameData::saveHighSore(0, false);
}

// The companion's copy is merged like the server's: it can only raise what the device holds.
void AndroidInterface::LoadScoreDataCallBack(const std::string& ScoreStr) {
  GameData::LoadGameData(GameData::levelMode_Index, "score", ScoreStr);
}

void AndroidInterface::LoadStarDataCallBack(const std::string& StarStr) {
  GameData::LoadGameData(GameData::levelMode_Index, "star", StarStr);
}

// Only the exact text "0" sets 0; other text, even empty, sets 1.
void AndroidInterface::CallBackNetState(const std::string& State) { GameData::NetAvailable = State == "0" ? 0 : 1; }

void AndroidInterface::BackUmengData(const std::string& Value) {
  // Other values leave the flag as it is; they do not clear it.
  if (Value != "1") return;
  GameData::earn_gem = 1;
  GameData::SaveIntPrefs("earn_gem", 1);
}

bool AndroidInterface::Answer(std::string_view name, const engine::Params& params) {
  using Handler = void (AndroidInterface::*)(const std::string&);
  // A new companion callback needs an entry here to be reached by name; names not listed go on to
  // PhoneInterface.
  static constexpr std::pair<std::string_view, Handler> kCallbacks[] = {
      {"LeaderBoardScoreCallback", &AndroidInterface::LeaderBoardScoreCallback},
      {"LoadScoreDataCallBack", &AndroidInterface::LoadScoreDataCallBack},
      {"LoadStarDataCallBack", &AndroidInterface::LoadStarDataCallBack},
      {"CallBackNetState", &AndroidInterface::CallBackNetState},
      {"BackUmengData", &AndroidInterface::BackUmengData},
  };
  for (const auto& [callback, handler] : kCallbacks) {
    if (callback == name) {
      (this->*handler)(params ? params->getText(kCompanionArg) : std::string());
      // True means the name was known, even when the handler ignored the text.
      return true;
    }
  }
  return PhoneInterface::Answer(name, params);
}

}  // namespace game
