/*
 * Keeps progress and settings in static members and mirrors them in the key-value store. InitAry()
 * sizes the high score lists and fills in unset hosts, and InitGameData() reads the stored values;
 * until the lists are sized, high scores read as 0 and none is stored. A finished level or a
 * restored list is first merged with what the store holds and then written, both in one
 * transaction, so a higher stored entry is not overwritten. With the default type the high score
 * is the sum of the level scores. Copies and score submissions leave through the bridge in
 * GameInterface.
 */
#include "game/services/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/static_state.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/storage/store.h"
#include "game/base/LevelConfig.h"
#include "game/services/LevelListText.h"
#include "game/services/LinkSettings.h"
#include "game/services/PhoneInterface.h"
#include "game/services/publicMethods.h"
#include "game/base/GameConfig.h"

namespace game {

std::vector<int> GameData::levelStarAry;
std::vector<int> GameData::levelScoreAry;
int GameData::LeaderNum;
int GameData::levelMode_Index;
std::vector<int> GameData::HighscoreType;
std::vector<int> GameData::HIGHSCORE;
std::vector<int> GameData::SubmitHighScore;
std::vector<bool> GameData::CanSubmitToServer;
std::vector<std::string> GameData::leaderboardID;
int GameData::SaveTims;
uint64_t GameData::storeChangesSeen;
std::vector<int> GameData::HintArr;
int GameData::cmaxHint;
int GameData::cmaxLevel;

engine::Ref<PhoneInterface> GameData::GameInterface;
int GameData::Platform;
bool GameData::IsDebug;
bool GameData::Init;
std::string GameData::Phone_UUID;
std::string GameData::Phone_Name;
std::string GameData::PhoneRatio;
int GameData::ScreenWidth;
int GameData::ScreeHeight;
bool GameData::AdaptionMain;
int GameData::NetAvailable;
bool GameData::music;
bool GameData::sound;

int GameData::appId;
std::string GameData::ServerHost;
std::string GameData::TxtServiceHost;
std::string GameData::ImageServiceHost;
std::string GameData::image_Path;
std::string GameData::ConfigFilePath;
std::string GameData::ImagesFilePath;
bool GameData::needUpdateOnline;
int GameData::activate_bool;
int GameData::updateVersion;
int GameData::update_time_cha;
int GameData::web_config_version;
int GameData::local_config_version;
int GameData::InAdShow;
int GameData::IAd_Show;
std::string GameData::IAd_Unit;
std::string GameData::RateAppId;
int GameData::Rated;
std::string GameData::tujian_icon;
std::string GameData::tujian_appId;
int GameData::tuijian_Rate;
std::string GameData::flowtujian_icon;
std::string GameData::flowtui_appleId;
int GameData::earn_gem;
int GameData::InterAd_rate;
int GameData::showhelp;

int GameData::logTime;
bool GameData::check_sign;
bool GameData::LogSign;
int GameData::DayTimes;

int GameData::scoreMode_Index;
float GameData::Step;
bool GameData::ShowMainAd;
bool GameData::canRequest;
int GameData::update_time;
bool GameData::updateData;
float GameData::GameVersion;
std::string GameData::IAd_InterId;
std::string GameData::config_json_name;
int GameData::EarnTimes;
std::string GameData::FaceBookUrl;
std::string GameData::FeedBackUrl;
std::string GameData::more_url;
std::string GameData::develop_Name;

// Runs once while statics are initialised and again on each registered reset. A static added to
// the class needs a line here too, or its value carries over a reset.
void GameData::ResetStatics() {
  levelStarAry.clear();
  levelScoreAry.clear();
  LeaderNum = 1;
  levelMode_Index = 0;
  HighscoreType = {0};
  HIGHSCORE.clear();
  SubmitHighScore.clear();
  CanSubmitToServer.clear();
  leaderboardID = {"com.Quillarode.Pelorinth_board1"};
  SaveTims = 0;
  storeChangesSeen = 0;
  // HintArr below takes its length from cmaxHint, so this comes first.
  cmaxHint = 1;
  cmaxLevel = 1;
  HintArr.assign(static_cast<size_t>(cmaxHint), 2);

  GameInterface.reset();
  Platform = 2;
  IsDebug = false;
  Init = false;
  Phone_UUID.clear();
  Phone_Name.clear();
  PhoneRatio.clear();
  ScreenWidth = 0;
  ScreeHeight = 0;
  AdaptionMain = false;
  NetAvailable = 0;
  music = true;
  sound = true;

  appId = 8;
  ServerHost.clear();
  TxtServiceHost.clear();
  ImageServiceHost.clear();
  image_Path = "images/icon/";
  ConfigFilePath = "GameConfig/Pelorinta/";
  ImagesFilePath = "GameImages/Pelorinta/";
  needUpdateOnline = true;
  activate_bool = 0;
  updateVersion = 0;
  update_time_cha = 1;
  web_config_version = 1;
  local_config_version = 0;
  InAdShow = 0;
  IAd_Show = 0;
  IAd_Unit.clear();
  RateAppId.clear();
  Rated = 0;
  tujian_icon.clear();
  tujian_appId.clear();
  tuijian_Rate = 0;
  flowtujian_icon.clear();
  flowtui_appleId.clear();
  earn_gem = 0;
  InterAd_rate = 5;
  showhelp = 0;

  logTime = 0;
  check_sign = true;
  LogSign = true;
  DayTimes = 40000;

  scoreMode_Index = 0;
  Step = 10.0f;
  ShowMainAd = false;
  canRequest = true;
  update_time = 0;
  updateData = false;
  GameVersion = 1.01f;
  IAd_InterId.clear();
  config_json_name.clear();
  EarnTimes = 20000;
  FaceBookUrl = "https://www.quillarode.example/social";
  FeedBackUrl = "https://www.quillarode.example/contact";
  more_url = "https://www.quillarode.example/apps";
  develop_Name = "Quillarode";
}

namespace {

// Has to stay below the member definitions: statics of one file are initialised in the order they
// are defined, and the reset assigns to strings and vectors that must already be constructed.
const bool kInitialised = (GameData::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&GameData::ResetStatics);

// Level list texts shorter than this are taken for damaged and ignored.
constexpr size_t kMinLevelEntries = 6;
// After this many improved level scores, counted in SaveTims, recordLevel() sends a copy, and
// SaveDataToServer() starts the count again.
constexpr int kImprovedScoresPerCopy = 5;

bool inRange(size_t size, int index) { return index >= 0 && static_cast<size_t>(index) < size; }

// Level numbers count from 1.
bool hasLevel(const std::vector<int>& list, int lev) {
  // Level 1 is entry 0, so a list of 20 entries has levels 1 to 20, but neither 0 nor 21.
  return lev >= 1 && static_cast<size_t>(lev) <= list.size();
}

std::string highScoreKey(int index) { return "HIGHSCORES_" + std::to_string(index); }

// Null marks an unknown type, which callers taking a type from outside must check for:
// levelListKey() gives the score key for anything but "star".
std::vector<int>* levelList(const std::string& type) {
  if (type == "star") return &GameData::levelStarAry;
  if (type == "score") return &GameData::levelScoreAry;
  return nullptr;
}

std::string levelListKey(const std::string& type) {
  return type == "star" ? "levelStarString" : "levelScoreString";
}

std::vector<int> emptyLevelList() {
  return std::vector<int>(static_cast<size_t>(std::max(0, LevelConfig::min_level)), 0);
}

// How many entries of a level list text the game reads: one per level of the catalogue.
size_t catalogueLevels() {
  // The 0 keeps a negative setting from becoming a huge size_t.
  return static_cast<size_t>(std::max({0, LevelConfig::min_level, LevelConfig::total_level}));
}

// An entry as the game can hold it: a damaged one reads as 0, a value past what a level can hold
// is cut to it.
int entryValue(std::string_view entry, const std::string& type) {
  // A star entry of 7 becomes 3, and a score of 12000000 becomes 9999999.
  return std::clamp(DecimalOrZero(entry), 0, type == "star" ? GameData::kMostStars : GameData::kMostLevelScore);
}

// A list of min_level zeros with every entry of the catalogue read into it.
std::vector<int> readLevelList(const std::vector<std::string_view>& entries, const std::string& type) {
  // The result is at least min_level long and grows only as far as the text and the catalogue both
  // reach. With min_level 10 and 30 levels, 8 entries give a list of 10, 12 give 12 and 50 give
  // 30.
  std::vector<int> list = emptyLevelList();
  const size_t levels = std::min(entries.size(), catalogueLevels());
  for (size_t i = 0; i < levels; ++i) {
    if (i >= list.size()) list.push_back(0);
    list[i] = entryValue(entries[i], type);
  }
  return list;
}

// The stored list as start-up reads it: zeros when it is absent or too short.
std::vector<int> storedLevelList(const std::string& type) {
  const std::string text = engine::prefs().getString(levelListKey(type));
  const std::vector<std::string_view> entries = SplitLevelList(text);
  return entries.size() < kMinLevelEntries ? emptyLevelList() : readLevelList(entries, type);
}

// Progress only grows: each entry of `into` becomes the higher of the two lists' entries.
void raiseEntries(std::vector<int>& into, const std::vector<int>& from) {
  // The list grows to the longer of the two and never shrinks: {3, 0} raised by {1, 2, 1} becomes
  // {3, 2, 1}.
  if (into.size() < from.size()) into.resize(from.size(), 0);
  for (size_t i = 0; i < from.size(); ++i) into[i] = std::max(into[i], from[i]);
}

// The unlock reaches at least the level after the last one that `list` holds an entry for.
void raiseUnlock(const std::vector<int>& list) {
  // Searches from the end, so gaps before the last filled entry do not matter. In {3, 2, 0, 0}
  // that entry is index 1, which is level 2, and the unlock becomes 1 + 2 = 3. A lower result
  // leaves the unlock as it is.
  for (size_t i = std::min(list.size(), catalogueLevels()); i-- > 0;) {
    if (list[i] <= 0) continue;
    const int reached = static_cast<int>(i) + 2;
    if (reached > LevelConfig::unlock_level) {
      LevelConfig::unlock_level = reached;
      LevelConfig::current_level = reached;
    }
    return;
  }
}

// The stored high score of an entry raised to `value`, and the one in memory to the stored one:
// another game on the store may have written either.
void storeHighScore(int index, int value) {
  // The index must lie inside HIGHSCORE; callers check it. With 500 stored and a value of 300, the
  // store stays and memory rises to 500; with 300 stored and 500 given, 500 is written. The
  // hasKey() test makes sure that a score of 0 is also written when the key is absent.
  engine::prefs().transaction([&] {
    const std::string key = highScoreKey(index);
    const int stored = engine::prefs().getInt(key);
    if (stored > value) {
      int& high = GameData::HIGHSCORE[static_cast<size_t>(index)];
      high = std::max(high, stored);
    } else if (stored < value || !engine::prefs().hasKey(key)) {
      GameData::SaveIntPrefs(key, value);
    }
  });
}

// Inside the caller's transaction: the progress in memory and the progress stored both become
// the higher of the two, level by level, and so does each high score. Another game on the store
// may have raised what is stored since this one read it, or written over what this one holds.
void mergeStoredProgress() {
  for (const std::string type : {"star", "score"}) {
    std::vector<int>& list = *levelList(type);
    const std::vector<int> stored = storedLevelList(type);
    raiseEntries(list, stored);
    const std::string merged = GameData::LevelListText(list);
    // Both texts are built the same way, so they differ only when an entry does, and an unchanged
    // list costs no write.
    if (merged != GameData::LevelListText(stored)) GameData::SaveStringPrefs(levelListKey(type), merged);
    raiseUnlock(list);
  }
  // Comes after the lists, because getHighScore() may sum the level scores just merged.
  for (size_t index = 0; index < GameData::HIGHSCORE.size(); ++index) {
    const int high = GameData::getHighScore(static_cast<int>(index));
    storeHighScore(static_cast<int>(index), high);
  }
}

void unlockFixUp() {
  // Here -1 means that nothing is unlocked yet, and play starts at level 1. Otherwise the current
  // level moves up to the unlocked one.
  if (LevelConfig::unlock_level == -1) {
    LevelConfig::unlock_level = 1;
    LevelConfig::current_level = 1;
    LevelConfig::before_level = -1;
  } else {
    LevelConfig::current_level = LevelConfig::unlock_level;
  }
}

void markCopyDue(bool due) {
  if (inRange(GameData::CanSubmitToServer.size(), GameData::levelMode_Index)) {
    GameData::CanSubmitToServer[static_cast<size_t>(GameData::levelMode_Index)] = due;
  }
}

}  // namespace

std::string GameData::DefaultHostUrl() { return engine::net::fileUrl(engine::files::resourceDir() / "host") + "/"; }

void GameData::InitAry() {
  // A negative LeaderNum counts as 0. Calling this again zeroes the high scores in memory but
  // leaves the stored ones alone; hosts that are already set are kept.
  const auto n = static_cast<size_t>(std::max(0, LeaderNum));
  HIGHSCORE.assign(n, 0);
  SubmitHighScore.assign(n, 0);
  CanSubmitToServer.assign(n, false);
  if (IsDebug) NetAvailable = 1;
  if (TxtServiceHost.empty()) TxtServiceHost = DefaultHostUrl();
  if (ImageServiceHost.empty()) ImageServiceHost = DefaultHostUrl();
}

void GameData::InitGameData() {
  PhoneInterface* bridge = GameInterface.get();
  // The screen is the one the bridge's scene shows.
  const int width = bridge ? bridge->scene().screenWidth() : 0;
  const int height = bridge ? bridge->scene().screenHeight() : 0;
  ScreenWidth = width;
  ScreeHeight = height;
  // Built before the fallback below, so without a bridge PhoneRatio reads "0x0" while the screen
  // size becomes 480 by 800.
  PhoneRatio = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0) {
    ScreenWidth = 480;
    ScreeHeight = 800;
  }

  local_config_version = ReadIntPrefs("local_config_version", 0);
  web_config_version = ReadIntPrefs("web_config_version", 1);
  activate_bool = ReadIntPrefs("activate", 0);

  GameConfig::SignInGemNum = engine::random().range(0, 10) > 4 ? 3 : 2;

  earn_gem = IsDebug ? 1 : ReadIntPrefs("earn_gem", 0);
  InterAd_rate = ReadIntPrefs("InterAd_rate", 5);
  showhelp = ReadIntPrefs("showhelp", 0);

  logTime = ReadIntPrefs("logTime", 0);
  // The count stops at the largest int, since a signed overflow is undefined.
  if (logTime < std::numeric_limits<int>::max()) ++logTime;
  SaveIntPrefs("logTime", logTime);

  // ReadIntPrefs() already turns a negative count into 0, so only the upper end needs a cut.
  GameConfig::GemsNum = std::min(ReadIntPrefs("GemNum", 0), kMostGems);
  Phone_Name = ReadStringPrefs("PhoneName", "");
  updateVersion = ReadIntPrefs("updateVersion", 0);
  update_time_cha = ReadIntPrefs("updateTimeCha", 1);
  Rated = ReadIntPrefs("Rated", 0);
  InAdShow = ReadIntPrefs("InAdShow", 0);
  IAd_Show = ReadIntPrefs("IAdShow", 0);
  IAd_Unit = ReadStringPrefs("IAdUnit", "");
  RateAppId = ReadStringPrefs("RateAppId", "");
  tujian_icon = ReadStringPrefs("tujian_icon", "");
  tujian_appId = ReadStringPrefs("tujian_appId", "");
  flowtujian_icon = ReadStringPrefs("flowtujian_icon", "");
  flowtui_appleId = ReadStringPrefs("flowtui_appleId", "");
  tuijian_Rate = ReadIntPrefs("tuijian_Rate", 0);
  LinkSettings::ReadStored();

  InitHintAry(ReadStringPrefs("HintString", ""));
  InitLevelAry(ReadStringPrefs("levelStarString", ""), "star");
  InitLevelAry(ReadStringPrefs("levelScoreString", ""), "score");

  // Needs both lists read first, as either may raise the unlock level.
  unlockFixUp();

  // A first run asks the companion and the server for a copy of the progress and leaves the
  // online settings for the next start.
  if (activate_bool == 0) {
    if (bridge) {
      if (Platform == GameConfig::ANDROID) bridge->ReadLoaclData();
      bridge->RequestGameData();
    }
    needUpdateOnline = false;
  }
  if (bridge && Platform == GameConfig::ANDROID) bridge->GetNetWorkState();
  if (check_sign) CheckSignIn();
}

// Replaces the list in memory and writes nothing back, whereas LoadGameData() merges and stores.
void GameData::InitLevelAry(const std::string& str, const std::string& type) {
  std::vector<int>* list = levelList(type);
  if (!list) return;
  const std::vector<std::string_view> entries = SplitLevelList(str);
  *list = entries.size() < kMinLevelEntries ? emptyLevelList() : readLevelList(entries, type);  // also an absent text
  raiseUnlock(*list);
}

void GameData::InitHintAry(const std::string& HintTmp) {
  HintArr.assign(static_cast<size_t>(std::max(0, cmaxHint)), 2);
  const std::vector<std::string_view> entries = SplitLevelList(HintTmp);
  // The text counts only when it has more than cmaxLevel entries. With cmaxLevel and cmaxHint both
  // 1, "5" is ignored and the hint stays 2, while "5|0" gives {5}.
  if (static_cast<long long>(entries.size()) <= cmaxLevel) return;
  for (size_t i = 0; i < entries.size() && i < HintArr.size(); ++i) HintArr[i] = DecimalOrZero(entries[i]);
}

void GameData::CheckSignIn() {
  const int last = ReadIntPrefs("LastTimes", 0);
  const int now = publicMethods::GetTimes();
  // With DayTimes at 40000 and a last time of 100000, 139999 changes nothing, while 140000 stores
  // the new time and clears LogSign. Without a stored time the difference is taken from 0.
  if (now - last >= DayTimes) {
    SaveIntPrefs("LastTimes", now);
    LogSign = false;
  }
}

void GameData::LoadGameData(int /*index*/, const std::string& Type, const std::string& Data) {
  std::vector<int>* list = levelList(Type);
  if (!list) return;
  const std::vector<std::string_view> entries = SplitLevelList(Data);
  if (entries.size() < kMinLevelEntries) {
    engine::log::info("LoadGameData=" + Type + "=Format eror");
  } else {
    engine::prefs().transaction([&] {
      // Brings in what the store holds before the list is saved below, which would otherwise write
      // over higher entries from another game.
      mergeStoredProgress();
      raiseEntries(*list, readLevelList(entries, Type));
      raiseUnlock(*list);
      SaveStringPrefs(levelListKey(Type), LevelListText(*list));
    });
  }
  unlockFixUp();
}

void GameData::RaiseHighScore(int value) {
  // The product is taken in 64 bits and cut to an int: 60 levels allow 599999940, while 300 would
  // give 2999999700 and are held to 2147483647.
  const int most = static_cast<int>(std::min<int64_t>(int64_t{kMostLevelScore} * static_cast<int64_t>(catalogueLevels()),
                                                      std::numeric_limits<int>::max()));
  value = std::min(value, most);
  const int index = levelMode_Index;
  if (!inRange(HIGHSCORE.size(), index) || !inRange(SubmitHighScore.size(), index)) return;
  const auto slot = static_cast<size_t>(index);
  if (SubmitHighScore[slot] < value) SubmitHighScore[slot] = value;
  // getHighScore() may itself raise the slot from the level scores, so the value is written only
  // if it still beats the result.
  if (getHighScore(index) < value) HIGHSCORE[slot] = value;
  // A restored score is stored but not submitted through the bridge.
  saveHighSore(index, false);
}

void GameData::CreditGems(int gems) {
  // Summed in 64 bits so that a large credit cannot overflow before the cut: 99990 gems and 50
  // more give 99999, and a negative credit stops at 0.
  const int64_t sum = int64_t{GameConfig::GemsNum} + gems;
  GameConfig::GemsNum = static_cast<int>(std::clamp<int64_t>(sum, 0, kMostGems));
  SaveGemNum(false);
}

void GameData::SaveLeveStarAndScore(int lev, int strNum, int sco) {
  engine::log::debug("SaveLeveStarAndScore==" + std::to_string(lev) + "==" + std::to_string(strNum) +
                     "==" + std::to_string(sco));
  // The result is measured against, and written over, what the store holds now.
  engine::prefs().transaction([&] {
    mergeStoredProgress();
    recordLevel(lev, strNum, sco);
  });
}

void GameData::recordLevel(int lev, int strNum, int sco) {
  if (hasLevel(levelScoreAry, lev)) {
    int& best = levelScoreAry[static_cast<size_t>(lev - 1)];
    // An entry of 0 counts as not yet recorded, so a first result is stored and marked for copying
    // even when it scores 0.
    if (sco > best || best == 0) {
      best = sco;
      SaveStringPrefs("levelScoreString", LevelListText(levelScoreAry));
      // Has to follow the assignment to `best`, because the high score is summed from the list.
      saveHighSore(levelMode_Index, true);
      markCopyDue(true);
      // The merge inside SaveDataToServer() can resize levelScoreAry, which may leave `best`
      // dangling, so it must not be used after this call.
      if (++SaveTims >= kImprovedScoresPerCopy) SaveDataToServer();
    }
  }
  if (hasLevel(levelStarAry, lev)) {
    int& stars = levelStarAry[static_cast<size_t>(lev - 1)];
    if (strNum > stars || stars == 0) {
      markCopyDue(true);
      // With level 4 unlocked, finishing 4 unlocks 5 and sets before_level to 4; replaying level 2
      // moves none of the three.
      if (lev >= LevelConfig::unlock_level) {
        LevelConfig::unlock_level = lev + 1;
        LevelConfig::current_level = LevelConfig::unlock_level;
        LevelConfig::before_level = lev;
      }
      stars = strNum;
      SaveStringPrefs("levelStarString", LevelListText(levelStarAry));
    }
  }
}

void GameData::SaveDataToServer() {
  engine::log::info("============================SaveDataToServer===");
  // The copy carries what every game on this store has won.
  engine::prefs().transaction(mergeStoredProgress);
  markCopyDue(false);
  SaveTims = 0;
  // The texts are built after the merge above, so they hold the merged entries, padded to the
  // whole catalogue.
  const std::string stars = LevelListText(levelStarAry);
  const std::string scores = LevelListText(levelScoreAry);
  const int high = getHighScore(levelMode_Index);
  if (PhoneInterface* bridge = GameInterface.get()) bridge->SaveLeveStarAndScore(high, stars, scores);
}

int GameData::getScoreOflevel(int lev) {
  return hasLevel(levelScoreAry, lev) ? levelScoreAry[static_cast<size_t>(lev - 1)] : 0;
}

int GameData::getStarOfLevel(int lev) {
  return hasLevel(levelStarAry, lev) ? levelStarAry[static_cast<size_t>(lev - 1)] : 0;
}

// This read can also write: a candidate above the known high score raises it in memory and in the
// store. Type 0 sums the level scores, so {100, 250, 0} gives 350, which replaces 300 but not 400.
// Other types take the stored value. An index outside HIGHSCORE gives 0.
int GameData::getHighScore(int index) {
  if (!inRange(HIGHSCORE.size(), index)) return 0;
  const auto slot = static_cast<size_t>(index);
  const int type = slot < HighscoreType.size() ? HighscoreType[slot] : 0;
  int candidate = 0;
  if (type == 0) {
    // Summed wide and clamped: damaged entries must not overflow.
    int64_t sum = 0;
    const size_t levels =
        std::min(levelScoreAry.size(), static_cast<size_t>(std::max(0, LevelConfig::total_level)));
    for (size_t i = 0; i < levels; ++i) sum += levelScoreAry[i];
    candidate = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  } else {
    candidate = engine::prefs().getInt(highScoreKey(index));
  }
  if (candidate > HIGHSCORE[slot]) {
    HIGHSCORE[slot] = candidate;
    storeHighScore(index, candidate);
  }
  // Read again, because storeHighScore() may have lifted the slot to a still higher stored value.
  return HIGHSCORE[slot];
}

void GameData::saveHighSore(int index, bool submit) {
  const int high = getHighScore(index);
  if (inRange(HIGHSCORE.size(), index)) storeHighScore(index, high);
  PhoneInterface* bridge = GameInterface.get();
  // This overload submits on Android and iPhone only; the one below calls the bridge whatever the
  // platform.
  if (submit && bridge && (Platform == GameConfig::ANDROID || Platform == GameConfig::IPHONE)) {
    bridge->SubmitScoreAuto(index);
  }
}

void GameData::saveHighSore(int index, int tempHigh, bool submit) {
  // getHighScore() answers 0 for a bad index, which a positive tempHigh would beat, so the range
  // test has to guard the write.
  if (tempHigh > getHighScore(index) && inRange(HIGHSCORE.size(), index)) {
    HIGHSCORE[static_cast<size_t>(index)] = tempHigh;
    storeHighScore(index, tempHigh);
  }
  if (PhoneInterface* bridge = GameInterface.get(); submit && bridge) bridge->SubmitScoreAuto(index);
}

int GameData::GetUnlockLevel(const std::string& Data) {
  const std::vector<std::string_view> entries = SplitLevelList(Data);
  // Counts as raiseUnlock() does but changes nothing: "3|2|0|0" gives 3.
  for (size_t i = std::min(entries.size(), catalogueLevels()); i-- > 0;) {
    if (DecimalOrZero(entries[i]) > 0) return static_cast<int>(i) + 2;
  }
  return -1;
}

void GameData::FollowStore() {
  const uint64_t changes = engine::prefs().outsideChanges();
  if (changes == storeChangesSeen) return;
  // Keeps the count read before the merge, so a change that arrives during the merge is still
  // noticed at the next call.
  storeChangesSeen = changes;
  engine::prefs().transaction(mergeStoredProgress);
}

void GameData::SaveGemNum(bool change) {
  // Passing false does not clear a GemChange that is already set.
  if (!GameConfig::GemChange) GameConfig::GemChange = change;
  SaveIntPrefs("GemNum", GameConfig::GemsNum);
}

int GameData::ReadIntPrefs(const std::string& key, int defaultValue) {
  const int value = engine::prefs().getInt(key, 0);
  // A stored 0 or negative number counts as absent, so an "InterAd_rate" stored as 0 reads as 5 at
  // start-up.
  return value > 0 ? value : defaultValue;
}

std::string GameData::ReadStringPrefs(const std::string& key, const std::string& defaultValue) {
  std::string value = engine::prefs().getString(key);
  return value.empty() ? defaultValue : value;
}

void GameData::SaveIntPrefs(const std::string& Key, int Value) { engine::prefs().setInt(Key, Value); }

void GameData::SaveStringPrefs(const std::string& Key, const std::string& Value) {
  engine::prefs().setString(Key, Value);
}

std::string GameData::LevelListText(const std::vector<int>& list) {
  std::string text;
  // A short list is filled up with zeros and a long one is cut: with total_level 4, {3, 2} becomes
  // "3|2|0|0".
  for (int i = 0; i < LevelConfig::total_level; ++i) {
    if (i > 0) text += '|';
    text += std::to_string(inRange(list.size(), i) ? list[static_cast<size_t>(i)] : 0);
  }
  return text;
}

}  // namespace game
