/*
 * Drives the page controller frame by frame inside a full game scene whose pages are replaced by
 * spies. A page change puts the new page beside the old one, slides the camera over, then moves
 * both back to the origin and hands the page its parameters. The spies record that hand-over and
 * its frame. Much of the state checked lives in statics of GameControl, GameData and GameConfig,
 * which the tests also set to create their cases. Apart from the device id test, which calls
 * onStart itself, each test first runs a frame so that the menu is open.
 */
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/display/IntervalTimer.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelPage.h"
#include "game/ui/PageInterface.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// A page that keeps what the controller handed it.
class SpyPage : public PageInterface {
 public:
  std::string_view className() const override { return "SpyPage"; }
  // The base class runs first and sets up the page; the spy then keeps the parameters and the
  // frame number.
  void OnInit(GameControl* g, int index, engine::Params para) override {
    PageInterface::OnInit(g, index, para);
    received = para;
    initFrame = static_cast<long>(scene().frameCount());
  }
  engine::Params received;
  // Stays -1 until OnInit runs, which lets a test see that a page exists but is not yet
  // initialised.
  long initFrame = -1;
};

class GameControlTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    root = BuildGameScene(scene);
    scene.templates().add("SpyPage", [](engine::GameObject r) { r.addComponent<SpyPage>(); });
    // Replaces the page names after the scene is built and before the first frame, in which the
    // controller opens the menu. A later change would leave the real menu page in place.
    control()->Pages = {"SpyPage", "SpyPage", "SpyPage"};
  }
  GameControl* control() { return root.getComponent<GameControl>(); }
  engine::GameObject camera() { return scene.findObject("Main Camera"); }
  SpyPage* current() { return control()->CurGameView.getComponent<SpyPage>(); }

  engine::GameObject root;
};

TEST_F(GameControlTest, StartUpShowsTheMenuAtOnceAndCreatesTheBridgeOnce) {
  frames(1);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX);
  ASSERT_NE(current(), nullptr);
  // The first page is initialised in the very first frame, with no slide before it.
  EXPECT_EQ(current()->initFrame, 1);
  EXPECT_EQ(current()->PAGE_INDEX, 1);
  EXPECT_FLOAT_EQ(camera().position().x, 0);
  EXPECT_FALSE(control()->PreGameView);
  EXPECT_TRUE(GameData::Init);
  EXPECT_TRUE(GameData::GameInterface);
  EXPECT_TRUE(scene.findObject("AndroidManager"));
  EXPECT_FALSE(GameData::Phone_UUID.empty());
  EXPECT_EQ(GameData::Phone_UUID.size(), 32u);
}

TEST_F(GameControlTest, ForwardSlideTakesHalfASecondAndEndsWithoutAJump) {
  frames(1);
  engine::GameObject menu = control()->CurGameView;
  control()->MenuPlayHandle();
  engine::GameObject next = control()->CurGameView;
  ASSERT_TRUE(next);
  EXPECT_EQ(GameControl::GAME_STATE, 2);
  // 4.8 units are one screen width: 480 pixels at 100 pixels a unit.
  EXPECT_FLOAT_EQ(next.position().x, 4.8f);
  EXPECT_EQ(current()->initFrame, -1) << "not initialised while sliding";

  float lastOffset = 0;
  int settledFrame = -1;
  for (int f = 1; f <= 40 && settledFrame < 0; ++f) {
    frames(1);
    const float cam = camera().position().x;
    // PreGameView is set only while a slide runs, so its clearing marks the end of the slide.
    if (control()->PreGameView) {
      EXPECT_TRUE(menu) << "the old page lives until the slide ends";
      EXPECT_GT(cam, 0);
      EXPECT_LE(cam, 4.8f);
      // Page position relative to the camera in the last sliding frame. It must match the value
      // after both return to 0, for instance 4.8 - 4.8 before and 0 - 0 after; otherwise the
      // picture would jump.
      lastOffset = next.position().x - cam;
    } else {
      settledFrame = f;
      EXPECT_FLOAT_EQ(cam, 0);
      EXPECT_FLOAT_EQ(next.position().x, 0);
      // The page stands where the camera sees it, before and after the jump back.
      EXPECT_NEAR(lastOffset, next.position().x - cam, 0.01f);
    }
  }
  EXPECT_EQ(settledFrame, 30) << "0.5 s at 60 frames a second";
  // One more frame is given for the old page to go away and the new one to be initialised.
  frames(1);
  EXPECT_FALSE(menu) << "the previous page is disposed";
  ASSERT_NE(current(), nullptr);
  ASSERT_TRUE(current()->received);
  // The page gets an empty parameter object, not a null one, when nothing was passed.
  EXPECT_EQ(current()->received->size(), 0u);
  EXPECT_EQ(current()->PAGE_INDEX, 2);
}

TEST_F(GameControlTest, BackSlideComesInFromTheLeft) {
  frames(1);
  control()->BackToPage(GameControl::MENU_INDEX, nullptr);
  EXPECT_FLOAT_EQ(control()->CurGameView.position().x, -4.8f);
  frames(15);
  // After 15 of 30 frames an even slide would stand at -2.4. Being beyond -4.0 shows that it
  // starts fast and slows towards the end.
  EXPECT_LT(camera().position().x, -4.0f);
  frames(20);
  EXPECT_FLOAT_EQ(camera().position().x, 0);
  ASSERT_TRUE(current()->received);
  EXPECT_EQ(current()->received->size(), 0u);
}

TEST_F(GameControlTest, LevelSelectHandsTheLevelNameToTheGameplayPage) {
  frames(1);
  control()->LevelSelectHandle("2-5");
  // The name is stored in the static at once, while the page receives it only after the slide.
  EXPECT_EQ(LevelPage::TmpLevelName, "2-5");
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MAIN_INDEX);
  // Thirty frames of slide and one for the page to be initialised.
  frames(31);
  ASSERT_TRUE(current()->received);
  EXPECT_EQ(current()->received->getText("Level"), "2-5");
}

TEST_F(GameControlTest, BackChangePageOnlyKnowsTheMenu) {
  frames(1);
  // An unknown name is ignored without starting a slide, so the same controller can take the
  // "menu" call right after.
  control()->BackChangePage("map", nullptr);
  EXPECT_FALSE(control()->PreGameView);
  control()->BackChangePage("menu", nullptr);
  EXPECT_TRUE(control()->PreGameView);
  EXPECT_EQ(GameControl::GAME_STATE, 1);
}

TEST_F(GameControlTest, DebugDeviceIdOnEveryPlatform) {
  for (int platform : {GameConfig::IPHONE, GameConfig::ANDROID}) {
    GameData::Platform = platform;
    GameData::IsDebug = true;
    // Cleared on each pass, or the second platform would pass with the id left by the first.
    GameData::Phone_UUID.clear();
    control()->onStart();
    EXPECT_EQ(GameData::Phone_UUID, "tkea2843") << "platform " << platform;
  }
}

TEST_F(GameControlTest, SuccessfulUpdateClearsTheTimerOnlyForALongAdUnit) {
  frames(1);
  struct Case {
    std::string state;
    int show;
    std::string unit;
    bool cleared;
  };
  // The advert unit must be longer than ten characters: "0123456789" keeps the timer, one more
  // letter clears it. The other two rows show that success and IAd_Show are both needed as well.
  const Case cases[] = {
      {"success", 1, "0123456789", false},
      {"success", 1, "0123456789a", true},
      {"error", 1, "0123456789a", false},
      {"success", 0, "0123456789a", false},
  };
  IntervalTimer* timer = control()->UpdateEventTimer.get();
  ASSERT_NE(timer, nullptr);
  for (const Case& c : cases) {
    // Restarted for each case, since a case that clears the timer would leave it stopped for the
    // next one.
    timer->StartIntervalLoop("Tick", nullptr, {}, 1, 0);
    GameData::IAd_Show = c.show;
    GameData::IAd_Unit = c.unit;
    engine::Event e{"Event_UpdateComplete", {}, std::make_shared<UpdateEvent>(c.state, 1)};
    control()->UpdateVornOnlineComplete(e);
    EXPECT_EQ(!timer->isRunning(), c.cleared) << c.state << " " << c.show << " " << c.unit;
  }
}

TEST_F(GameControlTest, UpdateEventTimerAsksForTheBannerUntilTheSettingsNameAnAdvertUnit) {
  frames(1);
  // The interval in frames at 60 a second, plus two to spare so the tick is surely past.
  frames(static_cast<int>(GameControl::kUpdateEventSeconds * 60) + 2);
  EXPECT_TRUE(logged("companion event ShowAds vorn"));
  GameData::IAd_Show = 1;
  GameData::IAd_Unit = "unit-0123456789";
  control()->UpdateVornOnlineComplete(
      engine::Event{"Event_UpdateComplete", {}, std::make_shared<UpdateEvent>("success", 1)});
  EXPECT_FALSE(control()->UpdateEventTimer->isRunning());
}

TEST_F(GameControlTest, LeavingSendsProgressOnlyWhenSomethingIsDue) {
  frames(1);
  struct Case {
    bool focus;
    bool gemChange;
    bool pending;
    bool sent;
  };
  // Progress goes out when focus is lost and either the gems changed or a level is pending.
  // Gaining focus sends nothing, even with both due.
  const Case cases[] = {
      {false, false, false, false},
      {false, true, false, true},
      {false, false, true, true},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    // The log is emptied per case, or a line from an earlier case would count as sent.
    logLines.clear();
    GameConfig::GemChange = c.gemChange;
    GameData::CanSubmitToServer.assign(1, c.pending);
    scene.notifyFocus(c.focus);
    EXPECT_EQ(logged("SaveDataToServer"), c.sent) << c.focus << c.gemChange << c.pending;
  }
  logLines.clear();
  GameConfig::GemChange = true;
  // Quitting sends progress too, without a loss of focus before it.
  scene.notifyQuit();
  EXPECT_TRUE(logged("SaveDataToServer"));
}

TEST_F(GameControlTest, ConfigInitSizesTheMapFromTheCatalogue) {
  frames(1);
  EXPECT_EQ(LevelConfig::total_level, 78);
  EXPECT_EQ(LevelConfig::min_level, 78);
}

}  // namespace
}  // namespace game::test
