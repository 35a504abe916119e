#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

class PhoneInterface;

// Process-wide progress and settings: the best score and stars of every level, the high score
// and its leaderboard bookkeeping, the device description and the online settings. Read from the
// key-value store once at start-up, written back the moment a value changes. Progress only grows:
// every write of it merges with what the store holds (per level the higher best score and
// stars, the higher unlock and high score) in one store transaction, so games in several
// processes or tabs on one store, and replies in any order, keep the best of each level.
class GameData {
 public:
  // The most the game holds: stars per level, a level's best score (far above what a level
  // yields, and small enough that the sum over the catalogue stays an int) and gems (three a day
  // for ninety years). Copies from outside are cut to these.
  static constexpr int kMostStars = 3;
  static constexpr int kMostLevelScore = 9'999'999;
  static constexpr int kMostGems = 99'999;

  // Progress and scores.
  static std::vector<int> levelStarAry;
  static std::vector<int> levelScoreAry;
  static int LeaderNum;
  static int levelMode_Index;
  static std::vector<int> HighscoreType;
  static std::vector<int> HIGHSCORE;
  static std::vector<int> SubmitHighScore;
  static std::vector<bool> CanSubmitToServer;
  static std::vector<std::string> leaderboardID;
  static int SaveTims;
  static std::vector<int> HintArr;
  static int cmaxHint;
  static int cmaxLevel;

  // Device, platform and run.
  static engine::Ref<PhoneInterface> GameInterface;
  static int Platform;
  static bool IsDebug;
  static bool Init;
  static std::string Phone_UUID;
  static std::string Phone_Name;
  static std::string PhoneRatio;
  static int ScreenWidth;
  static int ScreeHeight;
  static bool AdaptionMain;
  static int NetAvailable;
  static bool music;
  static bool sound;

  // Online settings. The hosts are deployment settings; unset text and image hosts are filled
  // at start-up with DefaultHostUrl(): the packaged host folder, so the loader works offline.
  static int appId;
  static std::string ServerHost;
  static std::string TxtServiceHost;
  static std::string ImageServiceHost;
  static std::string image_Path;
  static std::string ConfigFilePath;
  static std::string ImagesFilePath;
  static std::string DefaultHostUrl();
  static bool needUpdateOnline;
  static int activate_bool;
  static int updateVersion;
  static int update_time_cha;
  static int web_config_version;
  static int local_config_version;
  static int InAdShow;
  static int IAd_Show;
  static std::string IAd_Unit;
  static std::string RateAppId;
  static int Rated;
  static std::string tujian_icon;
  static std::string tujian_appId;
  static int tuijian_Rate;
  static std::string flowtujian_icon;
  static std::string flowtui_appleId;
  static int earn_gem;
  static int InterAd_rate;
  static int showhelp;

  // Launches and sign-in.
  static int logTime;
  static bool check_sign;
  static bool LogSign;
  static int DayTimes;

  // Settings nothing reads yet; they keep their defaults.
  static int scoreMode_Index;
  static float Step;
  static bool ShowMainAd;
  static bool canRequest;
  static int update_time;
  static bool updateData;
  static float GameVersion;
  static std::string IAd_InterId;
  static std::string config_json_name;
  static int EarnTimes;
  static std::string develop_Name;

  // The pages the companion opens; a settings reply may name others (LinkSettings).
  static std::string FaceBookUrl;
  static std::string FeedBackUrl;
  static std::string more_url;

  static void InitAry();
  static void InitGameData();
  // Fills levelStarAry (type "star") or levelScoreAry (type "score") from a level list text.
  static void InitLevelAry(const std::string& str, const std::string& type);
  static void InitHintAry(const std::string& HintTmp);
  static void CheckSignIn();
  // Merges a level list restored from the server or the companion into the progress, level by
  // level the higher entry. Entries past the catalogue are dropped and values are cut to what a
  // level can hold; the list as kept is what is stored.
  static void LoadGameData(int index, const std::string& Type, const std::string& Data);
  // Raises the high score of the entry in play to a restored one, at most the catalogue's sum.
  static void RaiseHighScore(int value);
  // Adds restored gems, at most up to kMostGems.
  static void CreditGems(int gems);
  // Records a completed level (1-based) and unlocks the next one.
  static void SaveLeveStarAndScore(int lev, int strNum, int sco);
  static void SaveDataToServer();
  // When another game (a process or a browser tab) has changed the store since the last look:
  // merges its progress into this game's, and this game's back into the store, where the other
  // may have written over it.
  static void FollowStore();
  static uint64_t storeChangesSeen;  // the store's count of outside changes at the last look
  static int getScoreOflevel(int lev);
  static int getStarOfLevel(int lev);
  static int getHighScore(int index);
  static void saveHighSore(int index, bool submit);
  static void saveHighSore(int index, int tempHigh, bool submit);
  // The unlock level a level list text implies, -1 when no entry of the catalogue is above 0.
  static int GetUnlockLevel(const std::string& Data);
  static void SaveGemNum(bool change);

  static int ReadIntPrefs(const std::string& key, int defaultValue);
  static std::string ReadStringPrefs(const std::string& key, const std::string& defaultValue);
  static void SaveIntPrefs(const std::string& Key, int Value);
  static void SaveStringPrefs(const std::string& Key, const std::string& Value);

  // A level list as stored and exchanged: exactly total_level entries joined by "|".
  static std::string LevelListText(const std::vector<int>& list);

  // The platform services the pages reach, forwarded to the bridge by Platform.
  static void ShowLeaderBoard();
  static void ShowMoreGame();
  static void ShowAd();
  static void HideAd();
  static void ShowInterstitial();
  static void TostMessage(const std::string& Msg);
  static void ShowWindows(const std::string& title, const std::string& content);

  static void ResetStatics();

 private:
  static void recordLevel(int lev, int strNum, int sco);
};

}  // namespace game
