/*
 * Tests how progress, high scores, gems, settings and sign-in stamps are kept in the preferences
 * store and read back at start-up. The state lives in statics of GameData, GameConfig and
 * LevelConfig, so the fixture first resets them to what a new process has, and a start then runs
 * InitAry before InitGameData. A restart is the same reset with the store left as it is. In place
 * of the platform stands a bridge that only records, which lets a test see what was requested and
 * what was sent as a copy.
 */
#include "game/services/GameData.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/storage/store.h"
#include "engine/platform/desktop/store.h"
#include "game/base/LevelConfig.h"
#include "game/services/PhoneInterface.h"
#include "game/services/publicMethods.h"
#include "game/base/GameConfig.h"
#include "game/shell/GameScene.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

using Levels = std::vector<int>;

// Keeps what the saved data asked of the platform and the server.
class RecordingBridge : public PhoneInterface {
 public:
  std::string_view className() const override { return "RecordingBridge"; }
  // The arguments of one copy sent out: the high score, then the star and score lists as texts
  // joined by '|'.
  struct Copy {
    int score;
    std::string stars;
    std::string scores;
  };
  // Calls in the order they came, by method name. A submission also carries its index, as in
  // "SubmitScoreAuto 0".
  std::vector<std::string> calls;
  std::vector<Copy> copies;

  void RequestGameData() override { calls.push_back("RequestGameData"); }
  void ReadLoaclData() override { calls.push_back("ReadLoaclData"); }
  void GetNetWorkState() override { calls.push_back("GetNetWorkState"); }
  void SubmitScoreAuto(int index) override { calls.push_back("SubmitScoreAuto " + std::to_string(index)); }
  // Copies are kept apart from calls, so the exact call lists in the tests do not depend on them.
  void SaveLeveStarAndScore(int score, const std::string& stars, const std::string& scores) override {
    copies.push_back({score, stars, scores});
  }
};

// A catalogue of six levels, the progress fields as before any saved data is read, and a bridge.
class GameDataTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The bridge must exist before freshProcess, which hooks it up as the game's interface.
    bridge_ = &scene.createObject("AndroidManager").addComponent<RecordingBridge>();
    freshProcess();
  }
  void TearDown() override {
    engine::setPrefs(engine::makeMemoryStore());  // closes a store file before its folder goes
    GameTest::TearDown();
  }

  // What a new process has before it reads the store.
  void freshProcess() {
    FreshSixLevelProcess();
    // The same bridge is attached again after each reset, so its recorded calls run on across
    // restarts until a test clears them.
    GameData::GameInterface = bridge();
  }
  void start() {
    GameData::InitAry();
    GameData::InitGameData();
  }
  // Levels count from 1. The star argument is always 0, so a win made this way changes scores
  // only, and the star texts in these tests stay at zero.
  static void win(int lev, int score) { GameData::SaveLeveStarAndScore(lev, 0, score); }
  static std::string text(const std::string& key) { return engine::prefs().getString(key); }
  // before is the level last completed in this process; it is -1 after a start, until a win moves
  // the progress on.
  static void expectProgress(int unlock, int current, int before) {
    EXPECT_EQ(LevelConfig::unlock_level, unlock);
    EXPECT_EQ(LevelConfig::current_level, current);
    EXPECT_EQ(LevelConfig::before_level, before);
  }
  RecordingBridge* bridge() { return bridge_.get(); }

 private:
  engine::Ref<RecordingBridge> bridge_;
};

// The same rules on an in-memory store and on a store file that every restart reopens.
enum class Backing { Memory, SqliteFile };

// Runs each TEST_P once for each backing. On the in-memory store a restart keeps the same store
// object; on the file it closes and opens the database, so the values must really have been
// written.
class StoredProgressTest : public GameDataTest, public ::testing::WithParamInterface<Backing> {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    reopen();
  }
  void reopen() {
    if (GetParam() != Backing::SqliteFile) return;
    // The swap to a memory store releases the old file store first, so the file is closed before
    // it is opened again.
    engine::setPrefs(engine::makeMemoryStore());
    engine::setPrefs(engine::openSqliteStore(engine::files::dataDir() / "prefs.sqlite3"));
  }
  // Only the store outlives the process.
  void restart() {
    freshProcess();
    reopen();
    // Only the calls made by the coming start should remain in the list.
    bridge()->calls.clear();
    start();
  }
};

INSTANTIATE_TEST_SUITE_P(Stores, StoredProgressTest, ::testing::Values(Backing::Memory, Backing::SqliteFile),
                         [](const auto& info) {
                           // These names become the suffix of each test's name, in place of a bare
                           // number.
                           return info.param == Backing::Memory ? "Memory" : "SqliteFile";
                         });

// logTime counts the starts. As long as activate is not set, a start asks for the local copy and
// the online one; once it is set, only the network state is requested.
TEST_P(StoredProgressTest, EmptyStoreStartsAtLevelOneAndAsksForACopy) {
  start();
  EXPECT_EQ(GameData::levelStarAry, Levels(6, 0));
  EXPECT_EQ(GameData::levelScoreAry, Levels(6, 0));
  expectProgress(1, 1, -1);
  EXPECT_EQ(engine::prefs().getInt("logTime"), 1);
  EXPECT_TRUE(engine::prefs().hasKey("LastTimes")) << "the first start begins a sign-in period";
  EXPECT_FALSE(GameData::needUpdateOnline);
  EXPECT_EQ(bridge()->calls,
            (std::vector<std::string>{"ReadLoaclData", "RequestGameData", "GetNetWorkState"}));

  restart();
  EXPECT_EQ(engine::prefs().getInt("logTime"), 2);
  EXPECT_FALSE(GameData::needUpdateOnline) << "still not registered";

  GameData::SaveIntPrefs("activate", 1);
  restart();
  EXPECT_TRUE(GameData::needUpdateOnline);
  EXPECT_EQ(bridge()->calls, std::vector<std::string>{"GetNetWorkState"});

  GameData::SaveIntPrefs("activate", 0);
  // The steps of restart are written out here because the platform has to be changed after the
  // reset, which would undo it, and before the start.
  freshProcess();
  GameData::Platform = GameConfig::IPHONE;
  bridge()->calls.clear();
  start();
  EXPECT_EQ(bridge()->calls, std::vector<std::string>{"RequestGameData"}) << "iOS has no local copy";
}

TEST_P(StoredProgressTest, StoredListsAreReadEntryByEntry) {
  // An empty stars or scores text means that the key is not stored at all. unlock is the level
  // after the last positive entry, taken from whichever list reaches further.
  struct Case {
    const char* what;
    std::string stars;
    std::string scores;
    Levels starList;
    Levels scoreList;
    int unlock;
  };
  // Too large is treated in two ways: 10000000 is a valid number and is cut to 9999999, but
  // 99999999999 does not fit an int and reads as 0. A score in the sixth entry gives an unlock of
  // 7, one past the last level.
  const Case cases[] = {
      {"five entries are ignored", "", "5|0|7|0|9", Levels(6, 0), Levels(6, 0), 1},
      {"six are used", "", "5|0|7|0|9|0", Levels(6, 0), {5, 0, 7, 0, 9, 0}, 6},
      {"a longer list is cut to the catalogue", "", "1|2|0|0|0|0|0|8", Levels(6, 0), {1, 2, 0, 0, 0, 0}, 3},
      {"values are cut to what a level holds",
       "7|-2|3|0|0|0",
       "10000000|-5|0|0|0|0",
       {3, 0, 3, 0, 0, 0},
       {9999999, 0, 0, 0, 0, 0},
       4},
      {"entries that are no decimal integer read as 0",
       "",
       "100|x1||12.5|99999999999|600",
       Levels(6, 0),
       {100, 0, 0, 0, 0, 600},
       7},
      {"stars alone", "0|0|2|0|0|0", "", {0, 0, 2, 0, 0, 0}, Levels(6, 0), 4},
      {"the list that reaches further decides",
       "0|0|0|0|3|0",
       "40|0|0|0|0|0",
       {0, 0, 0, 0, 3, 0},
       {40, 0, 0, 0, 0, 0},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the lists of the previous case, which would otherwise still be there when this case
    // leaves a key out.
    engine::prefs().deleteAll();
    if (!c.stars.empty()) GameData::SaveStringPrefs("levelStarString", c.stars);
    if (!c.scores.empty()) GameData::SaveStringPrefs("levelScoreString", c.scores);
    restart();
    EXPECT_EQ(GameData::levelStarAry, c.starList);
    EXPECT_EQ(GameData::levelScoreAry, c.scoreList);
    EXPECT_EQ(LevelConfig::unlock_level, c.unlock);
    EXPECT_EQ(LevelConfig::current_level, c.unlock);
  }
}

// The surplus entries of the stored text are dropped at the next write, not carried along. The
// star list is written with the same win, although no stars were stored before.
TEST_P(StoredProgressTest, AWriteKeepsExactlyTheCataloguesLevels) {
  GameData::SaveStringPrefs("levelScoreString", "1|2|3|4|5|6|7|8");
  restart();
  ASSERT_EQ(GameData::levelScoreAry.size(), 6u);
  win(1, 10);
  EXPECT_EQ(text("levelScoreString"), "10|2|3|4|5|6");
  EXPECT_EQ(text("levelStarString"), "0|0|0|0|0|0");
}

TEST_P(StoredProgressTest, WinsUnlockTheNextLevelAndSurviveARestart) {
  start();
  win(1, 1200);
  expectProgress(2, 2, 1);
  win(2, 850);
  expectProgress(3, 3, 2);
  EXPECT_EQ(text("levelScoreString"), "1200|850|0|0|0|0");
  // The high score is the sum of the best level scores, 1200 + 850.
  EXPECT_EQ(engine::prefs().getInt("HIGHSCORES_0"), 2050);
  EXPECT_EQ(GameData::SaveTims, 2);
  EXPECT_TRUE(GameData::CanSubmitToServer[0]);
  EXPECT_EQ(std::count(bridge()->calls.begin(), bridge()->calls.end(), "SubmitScoreAuto 0"), 2);

  restart();
  EXPECT_EQ(GameData::levelScoreAry, (Levels{1200, 850, 0, 0, 0, 0}));
  // The unlocked level is worked out again from the stored lists. The last completed level and the
  // count of improved scores are not stored, so they start over at -1 and 0.
  expectProgress(3, 3, -1);
  EXPECT_EQ(GameData::getHighScore(0), 2050);
  EXPECT_EQ(GameData::getScoreOflevel(2), 850);
  EXPECT_EQ(GameData::getStarOfLevel(2), 0);
  EXPECT_EQ(GameData::SaveTims, 0);
}

TEST_P(StoredProgressTest, ReplayingAnEarlierLevelNeverLowersTheUnlock) {
  start();
  win(1, 500);
  win(2, 600);
  win(3, 700);
  // Replaying level 1 raises the sum from 1800 to 900 + 600 + 700 = 2200, but leaves the current
  // level at 4 and the completed level at 3.
  win(1, 900);
  expectProgress(4, 4, 3);
  EXPECT_EQ(GameData::getHighScore(0), 2200);
  EXPECT_EQ(GameData::SaveTims, 4);
  win(1, 100);
  EXPECT_EQ(GameData::getScoreOflevel(1), 900);
  EXPECT_EQ(GameData::SaveTims, 4) << "a lower score is no improvement";
  expectProgress(4, 4, 3);
  EXPECT_EQ(text("levelScoreString"), "900|600|700|0|0|0");

  restart();
  expectProgress(4, 4, -1);
  EXPECT_EQ(GameData::getHighScore(0), 2200);
}

// A score of 0 looks the same as a level never played, in both stored texts. The win must still
// open level 2 in this session, count as an improvement and be marked for submission.
TEST_F(GameDataTest, AWinWithScoreZeroStillCountsAndUnlocks) {
  start();
  win(1, 0);
  EXPECT_EQ(text("levelScoreString"), "0|0|0|0|0|0");
  EXPECT_EQ(text("levelStarString"), "0|0|0|0|0|0");
  EXPECT_EQ(GameData::SaveTims, 1);
  EXPECT_TRUE(GameData::CanSubmitToServer[0]);
  expectProgress(2, 2, 1);
  win(1, 0);
  EXPECT_EQ(GameData::SaveTims, 2) << "a best of 0 is always replaced";
}

TEST_F(GameDataTest, TheFifthImprovedScoreSendsTheCopy) {
  start();
  for (int lev = 1; lev <= 4; ++lev) win(lev, lev * 10);
  // Level 2 already has 20, so 5 is no improvement and the count stays at 4. Without that rule
  // this call would already be the fifth and send the copy.
  win(2, 5);
  EXPECT_TRUE(bridge()->copies.empty());
  EXPECT_EQ(GameData::SaveTims, 4);
  win(5, 50);
  ASSERT_EQ(bridge()->copies.size(), 1u);
  // The sum of the five best scores: 10 + 20 + 30 + 40 + 50.
  EXPECT_EQ(bridge()->copies[0].score, 150);
  EXPECT_EQ(bridge()->copies[0].stars, "0|0|0|0|0|0");
  EXPECT_EQ(bridge()->copies[0].scores, "10|20|30|40|50|0");
  EXPECT_TRUE(logged("============================SaveDataToServer==="));
  EXPECT_EQ(GameData::SaveTims, 0);
  EXPECT_TRUE(GameData::CanSubmitToServer[0]) << "the stars step marks the win again";
  // Sending set the count back to 0, so this win is the first of the next five.
  win(6, 60);
  EXPECT_EQ(GameData::SaveTims, 1);
  EXPECT_EQ(bridge()->copies.size(), 1u);
}

TEST_F(GameDataTest, OutOfRangeLevelsAndEntriesChangeNothing) {
  start();
  // 0 and 7 are the neighbours of the valid range 1 to 6. The int limits catch a range check that
  // first subtracts or adds one and overflows.
  for (int lev : {0, INT_MIN, 7, INT_MAX}) win(lev, 100);
  EXPECT_EQ(GameData::levelScoreAry, Levels(6, 0));
  expectProgress(1, 1, -1);
  EXPECT_FALSE(engine::prefs().hasKey("levelScoreString"));
  EXPECT_EQ(GameData::getScoreOflevel(INT_MIN), 0);
  EXPECT_EQ(GameData::getStarOfLevel(99), 0);
  EXPECT_EQ(GameData::getHighScore(1), 0);
  // A bad index must not leave a stray key in the store either.
  GameData::saveHighSore(-1, 10, true);
  EXPECT_FALSE(engine::prefs().hasKey("HIGHSCORES_-1"));
}

TEST_F(GameDataTest, GetUnlockLevelIsTheLevelAfterTheLastPositiveEntry) {
  // In "5|0|7|0" the third entry is the last positive one, so the answer is 4. Without a positive
  // entry the answer is -1, not level 1. Unlike a stored list, the text may be shorter than the
  // catalogue.
  const std::pair<std::string, int> cases[] = {
      {"0|0|0", -1}, {"5|0|7|0", 4}, {"", -1}, {"3", 2}, {"0|0|0|0|0|0|0|9", -1}, {"2|x|y", 2}, {"0|-4|0", -1},
  };
  // Entries past the catalogue's six levels unlock nothing.
  for (const auto& [data, unlock] : cases) EXPECT_EQ(GameData::GetUnlockLevel(data), unlock) << data;
}

// A restored list needs at least one entry for each level. Shorter text is rejected as a whole,
// with a log line and no change to the lists or the store; longer text is cut to six and stored in
// its cleaned form.
TEST_F(GameDataTest, RestoredListsReplaceOnlyWhenWhole) {
  start();
  struct Step {
    std::string type;
    std::string data;
    std::string stored;  // empty: rejected, the stored text unchanged
    Levels scores;
    Levels stars;
    int unlock;
  };
  // The steps build on each other, so each row also shows what earlier ones left behind. The third
  // step adds two stars on level 6, which lifts the unlock from 4 to 7 while the scores stay.
  const Step steps[] = {
      {"score", "10|20|30|0|0", "", Levels(6, 0), Levels(6, 0), 1},
      {"score", "10|x|30|0|0|0|0", "10|0|30|0|0|0", {10, 0, 30, 0, 0, 0}, Levels(6, 0), 4},
      {"star", "0|0|0|0|0|2", "0|0|0|0|0|2", {10, 0, 30, 0, 0, 0}, {0, 0, 0, 0, 0, 2}, 7},
      {"score", "99|99", "", {10, 0, 30, 0, 0, 0}, {0, 0, 0, 0, 0, 2}, 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.type + " " + s.data);
    // Cleared for each step, so an error line from an earlier rejection cannot count for this one.
    logLines.clear();
    const std::string key = s.type == "star" ? "levelStarString" : "levelScoreString";
    // Kept so that a rejected step can be checked against the text stored just before it.
    const std::string before = text(key);
    GameData::LoadGameData(0, s.type, s.data);
    EXPECT_EQ(logged("LoadGameData=" + s.type + "=Format eror"), s.stored.empty());
    EXPECT_EQ(text(key), s.stored.empty() ? before : s.stored) << "a restored list is stored as kept";
    EXPECT_EQ(GameData::levelScoreAry, s.scores);
    EXPECT_EQ(GameData::levelStarAry, s.stars);
    EXPECT_EQ(LevelConfig::unlock_level, s.unlock);
    EXPECT_EQ(LevelConfig::current_level, s.unlock);
  }
}

TEST_F(GameDataTest, StartUpReadsEverySettingUnderItsKey) {
  // field points at the static that start-up fills. It is read only after the start, so one table
  // serves both writing and checking.
  struct IntCase {
    const char* key;
    int stored;
    const int* field;
    int expected;
  };
  // Values below what a setting allows show its fallback: web_config_version 0 becomes 1,
  // InterAd_rate -2 becomes 5 and GemNum -4 becomes 0. The remaining rows come back as stored.
  const IntCase ints[] = {
      {"local_config_version", 3, &GameData::local_config_version, 3},
      {"web_config_version", 0, &GameData::web_config_version, 1},
      {"activate", -1, &GameData::activate_bool, 0},
      {"earn_gem", 1, &GameData::earn_gem, 1},
      {"InterAd_rate", -2, &GameData::InterAd_rate, 5},
      {"showhelp", 2, &GameData::showhelp, 2},
      {"GemNum", -4, &GameConfig::GemsNum, 0},
      {"updateVersion", 4, &GameData::updateVersion, 4},
      {"updateTimeCha", 0, &GameData::update_time_cha, 1},
      {"Rated", 1, &GameData::Rated, 1},
      {"InAdShow", 1, &GameData::InAdShow, 1},
      {"IAdShow", 1, &GameData::IAd_Show, 1},
      {"tuijian_Rate", 3, &GameData::tuijian_Rate, 3},
  };
  struct TextCase {
    const char* key;
    const std::string* field;
  };
  const TextCase texts[] = {
      {"PhoneName", &GameData::Phone_Name},
      {"IAdUnit", &GameData::IAd_Unit},
      {"RateAppId", &GameData::RateAppId},
      {"tujian_icon", &GameData::tujian_icon},
      {"tujian_appId", &GameData::tujian_appId},
      {"flowtujian_icon", &GameData::flowtujian_icon},
      {"flowtui_appleId", &GameData::flowtui_appleId},
  };
  for (const IntCase& c : ints) GameData::SaveIntPrefs(c.key, c.stored);
  // Each text contains its own key, so a setting read from a neighbour's key would be noticed.
  for (const TextCase& c : texts) GameData::SaveStringPrefs(c.key, std::string("v-") + c.key);
  // The screen size is read during start-up and has to be set before it.
  scene.setScreenSize(720, 1280);
  start();
  for (const IntCase& c : ints) EXPECT_EQ(*c.field, c.expected) << c.key;
  for (const TextCase& c : texts) EXPECT_EQ(*c.field, std::string("v-") + c.key);
  EXPECT_EQ(GameData::PhoneRatio, "720x1280");
  EXPECT_EQ(GameData::ScreenWidth, 720);
  // Start-up may settle on either number, so both are accepted.
  EXPECT_TRUE(GameConfig::SignInGemNum == 2 || GameConfig::SignInGemNum == 3);

  freshProcess();
  scene.setScreenSize(0, 800);
  // Set after the reset, which would clear it. Debug mode overrides the store: earn_gem is saved
  // as 0 below and still comes out as 1, and the network counts as available.
  GameData::IsDebug = true;
  GameData::SaveIntPrefs("earn_gem", 0);
  GameData::SaveIntPrefs("GemNum", INT_MAX);
  start();
  EXPECT_EQ(GameConfig::GemsNum, GameData::kMostGems) << "more gems than the game holds are cut";
  EXPECT_EQ(GameData::PhoneRatio, "0x800") << "the text keeps what the screen reported";
  // A width of 0 is unusable and is replaced by 480, while the valid height of 800 is kept.
  EXPECT_EQ(GameData::ScreenWidth, 480);
  EXPECT_EQ(GameData::ScreeHeight, 800);
  EXPECT_EQ(GameData::earn_gem, 1);
  EXPECT_EQ(GameData::NetAvailable, 1);
}

TEST_F(GameDataTest, HintCountsComeFromTheFrontOfTheText) {
  struct Case {
    int cmaxHint;
    std::string text;
    Levels hints;
  };
  // A text with a single entry, or none, is ignored and every count is 2. From two entries on, the
  // first cmaxHint entries are used: an unreadable one becomes 0, and a missing one becomes 2, as
  // in "4|5" for three counts.
  const Case cases[] = {
      {1, "", {2}}, {1, "5", {2}}, {1, "5|6", {5}}, {1, "x|6", {0}}, {3, "4|5", {4, 5, 2}},
  };
  for (const Case& c : cases) {
    GameData::cmaxHint = c.cmaxHint;
    GameData::InitHintAry(c.text);
    EXPECT_EQ(GameData::HintArr, c.hints) << c.text;
  }
}

TEST_F(GameDataTest, HighScoreEntries) {
  start();
  GameData::saveHighSore(0, 5000, true);
  EXPECT_EQ(GameData::getHighScore(0), 5000);
  EXPECT_EQ(engine::prefs().getInt("HIGHSCORES_0"), 5000);
  EXPECT_EQ(bridge()->calls.back(), "SubmitScoreAuto 0");
  // This win makes the sum of the level scores only 100, which must not replace the 5000 saved
  // directly.
  win(1, 100);
  EXPECT_EQ(GameData::getHighScore(0), 5000) << "a lower sum never lowers it";
  GameData::saveHighSore(0, 10, false);
  EXPECT_EQ(GameData::getHighScore(0), 5000);

  GameData::HighscoreType = {1};
  GameData::HIGHSCORE = {0};
  // The number goes into the store only, while the field in memory stays 0, so 777 can come from
  // nowhere but the store.
  GameData::SaveIntPrefs("HIGHSCORES_0", 777);
  EXPECT_EQ(GameData::getHighScore(0), 777) << "an entry of another type is the stored number";

  GameData::HighscoreType = {0};
  GameData::HIGHSCORE = {0};
  // Uncut, the two entries would add up to 4000000000, more than a 32-bit int can hold. Each is
  // limited before the sum is taken.
  GameData::LoadGameData(0, "score", "2000000000|2000000000|0|0|0|0");
  EXPECT_EQ(GameData::getHighScore(0), 2 * GameData::kMostLevelScore) << "each entry is cut to what a level holds";

  GameData::GameInterface.reset();
  GameData::saveHighSore(0, true);
  GameData::SaveDataToServer();  // without a bridge nothing goes out, and nothing breaks
}

TEST_F(GameDataTest, GemChangeOnceSetStaysSet) {
  GameConfig::GemsNum = 30;
  // The pairs run in order on the same flag: the last one passes false and still expects true,
  // because saving never clears it.
  for (const auto& [change, expected] : {std::pair{false, false}, {true, true}, {false, true}}) {
    GameData::SaveGemNum(change);
    EXPECT_EQ(GameConfig::GemChange, expected);
  }
  EXPECT_EQ(engine::prefs().getInt("GemNum"), 30);
}

// Zero, negative numbers and empty texts count as not set. A caller of these readers therefore
// cannot tell a stored 0 from an absent key.
TEST_F(GameDataTest, ReadPrefsFallBackToTheDefault) {
  const std::pair<int, int> ints[] = {{0, 7}, {-3, 7}, {4, 4}};
  for (const auto& [stored, expected] : ints) {
    GameData::SaveIntPrefs("k", stored);
    EXPECT_EQ(GameData::ReadIntPrefs("k", 7), expected) << stored;
  }
  EXPECT_EQ(GameData::ReadIntPrefs("absent", 7), 7);
  GameData::SaveStringPrefs("t", "");
  EXPECT_EQ(GameData::ReadStringPrefs("t", "d"), "d");
  GameData::SaveStringPrefs("t", "x");
  EXPECT_EQ(GameData::ReadStringPrefs("t", "d"), "x");
  EXPECT_EQ(GameData::ReadStringPrefs("absent", "d"), "d");
}

// Takes ordinary calendar numbers. std::tm counts years from 1900 and months from 0, so December
// 2026 is stored as 126 and 11.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST_F(GameDataTest, SignInStampsFallBackAtTheTurnOfTheYear) {
  // The stamp adds seconds, minutes, hours, 86400 for each day and 2592000, or 30 days, for each
  // month, with day and month counted from 1. The year is left out, so 1 January gives 2678400,
  // far below the 33868799 of the last second of December.
  EXPECT_EQ(publicMethods::GetTimes(localTime(2026, 1, 1, 0, 0, 0)), 86400 + 2592000);
  EXPECT_EQ(publicMethods::GetTimes(localTime(2026, 12, 31, 23, 59, 59)),
            59 + 3540 + 82800 + 2678400 + 31104000);

  const int dec30 = publicMethods::GetTimes(localTime(2026, 12, 30, 10, 0, 0));
  struct Step {
    std::tm now;
    int lastTimes;  // stored stamp afterwards
  };
  // A new period begins once the stamp is at least 40000 above the stored one. After the turn of
  // the year the stamp is lower, so the stored one stays through January and June; on 31 December
  // at 23:00 it is 93200 ahead and is replaced.
  const Step steps[] = {
      {localTime(2026, 12, 30, 10, 0, 0), dec30},
      {localTime(2026, 12, 30, 21, 6, 39), dec30},  // 39999 s of stamp later
      {localTime(2026, 12, 30, 21, 6, 40), dec30 + 40000},
      {localTime(2027, 1, 1, 10, 0, 0), dec30 + 40000},  // the stamp fell back
      {localTime(2027, 6, 15, 12, 0, 0), dec30 + 40000},
      {localTime(2027, 12, 31, 23, 0, 0), publicMethods::GetTimes(localTime(2027, 12, 31, 23, 0, 0))},
  };
  for (const Step& s : steps) {
    // The clock is a replaceable function. The time is copied into the lambda, which may outlive
    // this loop and its reference s.
    publicMethods::LocalTime = [now = s.now] { return now; };
    // Set to true beforehand, because a new period shows itself by turning it to false.
    GameData::LogSign = true;
    GameData::CheckSignIn();
    const bool newPeriod = !GameData::LogSign;
    EXPECT_EQ(engine::prefs().getInt("LastTimes"), s.lastTimes) << std::asctime(&s.now);
    EXPECT_EQ(newPeriod, s.lastTimes == publicMethods::GetTimes(s.now)) << std::asctime(&s.now);
  }
}

// The store commits every write, so a process killed right after a win has lost nothing.
TEST_F(GameDataTest, AWinSavedJustBeforeAKillIsKept) {
  const auto file = engine::files::dataDir() / "killed" / "prefs.sqlite3";
  // The child opens the store itself, as an SQLite connection must not be carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::setPrefs(engine::openSqliteStore(file));
    start();
    win(1, 1200);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to write anything
    // late.
    std::raise(SIGKILL);
    // Reached only if the signal failed. _exit leaves without running the test framework's code a
    // second time in the child.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms that the child got as far as the kill and did not end earlier for another reason.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  // The child worked on its own copy of the memory, so the statics here are still fresh and
  // whatever start finds comes from the file.
  engine::setPrefs(engine::openSqliteStore(file));
  start();
  EXPECT_EQ(GameData::levelScoreAry, (Levels{1200, 0, 0, 0, 0, 0}));
  expectProgress(2, 2, -1);
  EXPECT_EQ(GameData::getHighScore(0), 1200);
  // The child's start was the first, so this is the second: the counter survived the kill along
  // with the score.
  EXPECT_EQ(engine::prefs().getInt("logTime"), 2);
}

}  // namespace
}  // namespace game::test
