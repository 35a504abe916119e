// The page base's prompts: their odds, the stamp rule between two prompts of a kind, what the
// answers store, and the menu's sound switch.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/net/web.h"
#include "engine/storage/store.h"
#include "game/audio/SoundManage.h"
#include "game/services/GameData.h"
#include "game/services/publicMethods.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/MenuPage.h"
#include "game/ui/PageInterface.h"
#include "game/ui/windows/Popup.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

std::tm localTime(int month, int day, int hour) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  return t;
}

class PromptTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::random().seed(7);
    root = BuildGameScene(scene);
    frames(1);
    // Start-up asks for the online settings; let that request end first, so its failure cannot
    // land in the middle of a test and switch the network off.
    while (engine::net::runningWebRequests() > 0) engine::net::pollWebRequests(10);
    frames(2);
    GameData::Platform = GameConfig::IPHONE;
    GameData::NetAvailable = 1;
    GameData::RateAppId = "rate-id";
    GameData::tujian_icon = "tui-icon";
    GameData::tujian_appId = "tui-app";
    GameData::tuijian_Rate = 10;
    now = localTime(6, 10, 12);
    publicMethods::LocalTime = [this] { return now; };
    page = &scene.createObject("Page", root).addComponent<PageInterface>();
    page->Control = root.getComponent<GameControl>();
  }

  static int stored(const std::string& key) { return engine::prefs().getInt(key); }
  bool shown() const { return static_cast<bool>(page->PopupObj); }
  // Closes the prompt shown as if its button `name` had been pressed.
  void answer(const std::string& name) {
    page->PopUpCloseHandle(name);
    frames(1);
  }

  engine::GameObject root;
  engine::Ref<PageInterface> page;
  std::tm now{};
};

TEST_F(PromptTest, OddsOfNoneInTenNeverShowAndTenInTenAlwaysPass) {
  GameData::tuijian_Rate = 0;
  for (int i = 0; i < 40; ++i) {
    page->ShowPopUpRate(false);
    page->showTuijianApp(false);
  }
  EXPECT_FALSE(shown());
  EXPECT_EQ(stored("LastPopRateTimes"), 0) << "refused by the odds, so no time is kept";
  GameData::tuijian_Rate = 10;
  page->ShowPopUpRate(false);
  EXPECT_TRUE(shown());
  EXPECT_EQ(stored("LastPopRateTimes"), publicMethods::GetTimes(now));
}

TEST_F(PromptTest, TheStampRuleKeepsTwoPromptsOfAKindApart) {
  const int stamp = publicMethods::GetTimes(now);
  struct Case {
    const char* what;
    int last;
    bool allowed;
  };
  const Case cases[] = {
      {"never shown", 0, true},
      {"one stamp second short", stamp - 9999, false},
      {"exactly the period", stamp - 10000, true},
      {"last one after the turn of the year", stamp + 5000000, false},
  };
  for (const Case& c : cases) {
    for (const char* key : {"LastPopRateTimes", "LastPopTuiTimes"}) {
      engine::prefs().setInt(key, c.last);
      const bool got = std::string(key) == "LastPopRateTimes" ? page->EnablePopRate() : page->EnablePopTui();
      EXPECT_EQ(got, c.allowed) << c.what << " " << key;
      EXPECT_EQ(stored(key), c.allowed ? stamp : c.last) << c.what << " " << key;
    }
  }
  GameData::NetAvailable = 0;
  engine::prefs().setInt("LastPopRateTimes", 0);
  EXPECT_FALSE(page->EnablePopRate()) << "no network, no prompt";
}

TEST_F(PromptTest, ARatingPromptRefusedForAnotherReasonKeepsNoTime) {
  struct Case {
    const char* what;
    int platform;
    const char* rateId;
    int rated;
  };
  const Case cases[] = {
      {"android", GameConfig::ANDROID, "rate-id", 0},
      {"no rating id", GameConfig::IPHONE, "", 0},
      {"already rated", GameConfig::IPHONE, "rate-id", 1},
  };
  for (const Case& c : cases) {
    GameData::Platform = c.platform;
    GameData::RateAppId = c.rateId;
    GameData::Rated = c.rated;
    page->ShowPopUpRate(true);
    EXPECT_FALSE(shown()) << c.what;
    EXPECT_EQ(stored("LastPopRateTimes"), 0) << c.what;
  }
  // The recommendation is offered on Android too.
  GameData::Platform = GameConfig::ANDROID;
  page->showTuijianApp(false);
  EXPECT_TRUE(shown());
}

TEST_F(PromptTest, AnswersAreStoredAndNolikeThanks) {
  struct Case {
    const char* button;
    int rated;
    bool thanks;
  };
  const Case cases[] = {{"like", 1, false}, {"nolike", 1, true}, {"close", 0, false}};
  for (const Case& c : cases) {
    GameData::Rated = 0;
    engine::prefs().deleteAll();
    page->ShowPopUpRate(true);
    ASSERT_TRUE(shown()) << c.button;
    answer(c.button);
    EXPECT_EQ(GameData::Rated, c.rated) << c.button;
    EXPECT_EQ(stored("Rated"), c.rated) << c.button;
    EXPECT_EQ(shown(), c.thanks) << c.button;
    if (c.thanks) answer("close");
  }
  // Closed, the rating prompt comes back once the period has passed.
  GameData::Rated = 0;
  engine::prefs().setInt("LastPopRateTimes", publicMethods::GetTimes(now) - 10000);
  page->ShowPopUpRate(false);
  EXPECT_TRUE(shown());
}

TEST_F(PromptTest, AViewedRecommendationIsNeverOfferedAgain) {
  EXPECT_TRUE(page->enableTuijian());
  page->showTuijianApp(false);
  ASSERT_TRUE(shown());
  answer("view");
  EXPECT_EQ(stored("tui-app_tui"), 1);
  EXPECT_FALSE(page->enableTuijian());
  engine::prefs().setInt("LastPopTuiTimes", 0);
  page->showTuijianApp(true);
  EXPECT_FALSE(shown());
}

TEST_F(PromptTest, OnePromptAtATime) {
  page->ShowPopUpRate(true);
  const Popup* first = page->PopupObj.get();
  page->showTuijianApp(true);
  page->ShowThanksPop();
  frames(1);
  EXPECT_EQ(page->PopupObj.get(), first);
  int popups = 0;
  scene.forEachObject([&](engine::GameObject obj, int) { popups += obj.getComponent<Popup>() != nullptr; });
  EXPECT_EQ(popups, 1);
}

TEST_F(PromptTest, TheMenuSoundSwitchTurnsBackOnAndASecondInitChangesNothing) {
  auto* menu = root.getComponent<GameControl>()->CurGameView.getComponent<MenuPage>();
  ASSERT_NE(menu, nullptr);
  const engine::AudioSource* effects = root.getComponent<GameControl>()->Sound.gameObject().getComponent<engine::AudioSource>();
  menu->SoundBtnHandle();
  EXPECT_FALSE(GameData::sound);
  EXPECT_TRUE(menu->SoundX.activeSelf());
  EXPECT_TRUE(effects->mute());
  menu->onKeyDown("M");
  EXPECT_TRUE(GameData::sound);
  EXPECT_FALSE(menu->SoundX.activeSelf());
  EXPECT_FALSE(effects->mute());

  // Every prompt would now pass (both kinds are set up, ten in ten), yet a second init offers none.
  menu->OnInit(root.getComponent<GameControl>(), GameControl::MENU_INDEX, nullptr);
  EXPECT_FALSE(menu->PopupObj);
}

}  // namespace
}  // namespace game::test
