// The platform bridge: the events the companion gets, its callbacks by name, the facade of the
// saved data and the iOS bookkeeping.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "game/services/BuiltInCompanion.h"
#include "game/services/IphoneInterface.h"
#include "game/base/GameConfig.h"
#include "game/shell/GameScene.h"
#include "tests/game/services/online_fixture.h"

namespace game::test {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class BridgeTest : public OnlineTest {};

TEST_F(BridgeTest, EveryOperationSendsItsEventAndArgument) {
  // A score goes out only when it is above the one last submitted. With both numbers cleared, the
  // loaded list gives a high score of 700, which is above 0, and so the submit below has something
  // to send.
  GameData::SubmitHighScore[0] = 0;
  GameData::HIGHSCORE[0] = 0;
  GameData::LoadGameData(0, "score", "700|0|0|0|0|0");
  bridge->ShowMoreGame();
  bridge->ShowLeaderBoard();
  bridge->SubmitScoreAuto(0);
  bridge->SaveStarData("1|2");
  bridge->SaveScoreData("3|4");
  bridge->ReadLoaclData();
  bridge->OpenGooglePlay("com.maker.other");
  bridge->TostMessage("hello");
  bridge->ShowFeedBack();
  bridge->ShowFaceBook();
  bridge->ShowTwitter();
  bridge->ShowShare();
  bridge->ShowInterstitial();
  bridge->HideAd();
  bridge->ShowAd();
  bridge->ShowWindows("Network Error", "Please open the network to Update Current level!");
  bridge->GetNetWorkState();
  // Operations without an argument of their own still send the text "vorn". ReadLoaclData arrives
  // under the event name RequestGameData, and ShowWindows passes on its content but not its title.
  // The submit event's name ends in a null byte, so it is built with an explicit length; the plain
  // constructor would stop before that byte.
  const Events expected = {{"MoreGame", "vorn"},
                           {"ShowLeaderBoard", "vorn"},
                           {std::string("SubmitScoreAuto\0", 16), "700"},
                           {"SaveStarString", "1|2"},
                           {"SaveScoreString", "3|4"},
                           {"RequestGameData", "vorn"},
                           {"OpenGooglePlay", "com.maker.other"},
                           {"TostMessage", "hello"},
                           {"FeedBack", "vorn"},
                           {"FaceBook", "vorn"},
                           {"Twitter", "vorn"},
                           {"Share", "vorn"},
                           {"Interstitial", "vorn"},
                           {"HideAds", "vorn"},
                           {"ShowAds", "vorn"},
                           {"ShowWindows", "Please open the network to Update Current level!"},
                           {"GetNetWork", "vorn"}};
  EXPECT_EQ(companion->events, expected);
  // Fifteen letters and the null byte, which counts as part of the name.
  EXPECT_EQ(companion->events[2].first.size(), 16u);
  // The bridge's own record of what it sent has to agree with what the companion received, in the
  // same order.
  EXPECT_EQ(Events(bridge->SentEvents.begin(), bridge->SentEvents.end()), expected);
  EXPECT_TRUE(logged("ShowLeaderBoard"));
}

// In debug mode the calls end in the log and no event leaves. The object is created as "other" and
// carries the name AndroidManager afterwards, the name under which the companion's callbacks look
// for their receiver.
TEST_F(BridgeTest, DebugModeReachesNoCompanion) {
  // Debug mode is switched on before the new bridge exists, so its init already runs under it. The
  // game's flag and the log's flag are separate and both are set.
  GameData::IsDebug = true;
  engine::log::setDebug(true);
  engine::GameObject other = scene.createObject("other");
  auto& debugBridge = other.addComponent<AndroidInterface>();
  debugBridge.init();
  debugBridge.ShowAd();
  debugBridge.OpenGooglePlay("com.maker.other");
  debugBridge.ShowInterstitial();
  EXPECT_TRUE(companion->events.empty());
  EXPECT_EQ(other.name(), "AndroidManager");
  EXPECT_TRUE(logged("OpenGooglePlay===com.maker.other"));
  EXPECT_TRUE(logged("ShowInterstitial"));
}

TEST_F(BridgeTest, SubmitsOnlyAHigherScoreInRange) {
  GameData::LoadGameData(0, "score", "700|0|0|0|0|0");
  // Cleared first, so that a submission accepted by mistake would show up as true.
  GameData::CanSubmitToServer[0] = false;
  GameData::SubmitHighScore[0] = 700;
  // Index 0 is held back because 700 is not above the 700 already submitted; 1 and -1 are out of
  // range.
  bridge->SubmitScoreAuto(0);
  bridge->SubmitScoreAuto(1);
  bridge->SubmitScoreAuto(-1);
  EXPECT_TRUE(companion->events.empty());
  EXPECT_FALSE(GameData::CanSubmitToServer[0]);

  GameData::SubmitHighScore[0] = 0;
  // An empty text resets the level scores to zero. HIGHSCORE has to be cleared as well, because a
  // lower sum does not bring down a high score already reached.
  GameData::InitLevelAry("", "score");
  GameData::HIGHSCORE[0] = 0;
  bridge->SubmitScoreAuto(0);
  EXPECT_TRUE(companion->events.empty()) << "a high score of 0 is not sent";
  EXPECT_FALSE(GameData::CanSubmitToServer[0]);
}

TEST_F(BridgeTest, CallbacksArriveByNameOnAndroidManager) {
  // The reply is prepared first, tied to the event that will ask for it, and reaches the bridge
  // only when deliver runs.
  companion->answer("GetNetWork", "CallBackNetState", "0");
  bridge->GetNetWorkState();
  // Set to 1 after the request, so the 0 checked below can only come from the delivered callback.
  GameData::NetAvailable = 1;
  companion->deliver(scene);
  EXPECT_EQ(GameData::NetAvailable, 0);
  // Only the text "0" means that there is no network. Any other text tried here, even an empty
  // one, counts as available.
  for (const char* state : {"1", "2", "", "up"}) {
    EXPECT_TRUE(DeliverCompanionCallback(scene, "CallBackNetState", state));
    EXPECT_EQ(GameData::NetAvailable, 1) << state;
    // Back to 0, so the next state has to raise the value itself.
    GameData::NetAvailable = 0;
  }
  EXPECT_TRUE(DeliverCompanionCallback(scene, "BackUmengData", "0"));
  EXPECT_EQ(GameData::earn_gem, 0);
  DeliverCompanionCallback(scene, "BackUmengData", "1");
  EXPECT_EQ(GameData::earn_gem, 1);
  EXPECT_EQ(engine::prefs().getInt("earn_gem"), 1);
}

TEST_F(BridgeTest, CompanionCopyIsMergedIntoTheProgress) {
  // One request gets two replies, the stars and the scores, each under its own callback name.
  companion->answer("RequestGameData", "LoadStarDataCallBack", "3|3|3|0|0|0");
  companion->answer("RequestGameData", "LoadScoreDataCallBack", "100|200|300|0|0|0");
  bridge->ReadLoaclData();
  companion->deliver(scene);
  EXPECT_EQ(GameData::levelScoreAry, (std::vector<int>{100, 200, 300, 0, 0, 0}));
  EXPECT_EQ(engine::prefs().getString("levelScoreString"), "100|200|300|0|0|0");
  EXPECT_EQ(GameData::levelStarAry, (std::vector<int>{3, 3, 3, 0, 0, 0}));
  // Level 3 is the last one with a positive entry, so the level after it is open.
  EXPECT_EQ(LevelConfig::unlock_level, 4);
  // The merge works entry by entry and keeps the larger number: 1 loses to 100, 900 replaces 200,
  // and 1 loses to 300.
  DeliverCompanionCallback(scene, "LoadScoreDataCallBack", "1|900|1|0|0|0");
  EXPECT_EQ(GameData::levelScoreAry, (std::vector<int>{100, 900, 300, 0, 0, 0})) << "only raises";
}

TEST_F(BridgeTest, LeaderboardScoreRaisesTheHighScoreWithoutSubmittingIt) {
  GameConfig::GemChange = false;
  // An entry of type 1 holds a stored number and is not the sum of the level scores, so a value
  // from outside can raise it.
  GameData::HighscoreType = {1};
  // Text without a number, zero, a negative number, trailing letters and an empty text are all
  // ignored, and none of them sets GemChange.
  for (const char* bad : {"abc", "0", "-5", "12x", ""}) DeliverCompanionCallback(scene, "LeaderBoardScoreCallback", bad);
  EXPECT_EQ(GameData::HIGHSCORE[0], 0);
  EXPECT_FALSE(GameConfig::GemChange);
  DeliverCompanionCallback(scene, "LeaderBoardScoreCallback", "4200");
  EXPECT_EQ(GameData::HIGHSCORE[0], 4200);
  // The submitted score rises together with the high score. Otherwise the leaderboard's own number
  // would look new and be sent straight back.
  EXPECT_EQ(GameData::SubmitHighScore[0], 4200);
  EXPECT_TRUE(GameConfig::GemChange);
  EXPECT_EQ(engine::prefs().getInt("HIGHSCORES_0"), 4200);
  EXPECT_TRUE(companion->events.empty());
}

// The static calls in GameData pass through to the current bridge, so the events are the same as
// for direct calls. Here too the window's title "t" is dropped and only "c" arrives.
TEST_F(BridgeTest, FacadeForwardsByPlatform) {
  GameData::ShowAd();
  GameData::HideAd();
  GameData::ShowInterstitial();
  GameData::TostMessage("hi");
  GameData::ShowWindows("t", "c");
  GameData::ShowLeaderBoard();
  GameData::ShowMoreGame();
  EXPECT_EQ(companion->events, (Events{{"ShowAds", "vorn"},
                                       {"HideAds", "vorn"},
                                       {"Interstitial", "vorn"},
                                       {"TostMessage", "hi"},
                                       {"ShowWindows", "c"},
                                       {"ShowLeaderBoard", "vorn"},
                                       {"MoreGame", "vorn"}}));
}

TEST_F(BridgeTest, IphoneKeepsOnlyTheBookkeeping) {
  ResetGameStatics();
  // The level count is set before the lists are built, so they have six entries and accept the
  // six-entry text loaded below.
  LevelConfig::total_level = 6;
  LevelConfig::min_level = 6;
  GameData::Platform = GameConfig::IPHONE;
  GameData::InitAry();
  GameData::InitLevelAry("", "score");
  // init takes the leaderboard object from this template, so it has to be registered before init
  // runs.
  scene.templates().add("GameCenter", [](engine::GameObject root) { root.addComponent<GameCenter>(); });
  auto& ios = scene.createObject("ios").addComponent<IphoneInterface>();
  GameData::GameInterface = &ios;
  GameData::LoadGameData(0, "score", "900|0|0|0|0|0");
  // Submitting before init is deliberate: without the leaderboard object the score must not be
  // booked as submitted, or the later real submission of 900 would be skipped.
  ios.SubmitScoreAuto(0);
  EXPECT_EQ(GameData::SubmitHighScore[0], 0) << "no leaderboard object yet";
  ios.init();
  ASSERT_TRUE(ios.GameCenterObj);
  ios.SubmitScoreAuto(0);
  EXPECT_EQ(GameData::SubmitHighScore[0], 900);
  EXPECT_TRUE(GameData::CanSubmitToServer[0]);
  // The ad calls now go to the iOS interface, which sends the companion no event.
  GameData::ShowAd();
  GameData::HideAd();
  GameData::ShowInterstitial();
  EXPECT_TRUE(companion->events.empty());
}

TEST(BuiltInCompanion, OpensTheConfiguredPagesOnly) {
  // The page addresses are static settings and this test has no fixture, so it puts them back to
  // their starting values itself.
  ResetGameStatics();
  EXPECT_EQ(BuiltInCompanion::PageOf("FeedBack", "vorn"), GameData::FeedBackUrl);
  EXPECT_EQ(BuiltInCompanion::PageOf("FaceBook", "vorn"), GameData::FaceBookUrl);
  EXPECT_EQ(BuiltInCompanion::PageOf("MoreGame", "vorn"), GameData::more_url);
  // The app id is escaped before it joins the address: & becomes %26, = becomes %3D and a space
  // becomes %20, while the dot stays. Without this, "&b=" would read as a second parameter.
  EXPECT_EQ(BuiltInCompanion::PageOf("OpenGooglePlay", "com.a&b=c d"), GameData::more_url + "?id=com.a%26b%3Dc%20d");
  EXPECT_EQ(BuiltInCompanion::PageOf("OpenGooglePlay", ""), "");
  EXPECT_EQ(BuiltInCompanion::PageOf("ShowAds", "vorn"), "");
  // The event name decides whether a page opens; an argument that looks like a link is not enough.
  EXPECT_EQ(BuiltInCompanion::PageOf("ShowWindows", "http://x.example"), "");
}

}  // namespace
}  // namespace game::test
