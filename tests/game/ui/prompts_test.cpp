// The page base's prompts: their odds, the stamp rule between two prompts of a kind, what the
// answers store, and the menu's sound switch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/components.h"
#include "engine/storage/store.h"
#include "game/audio/SoundManage.h"
#include "game/services/GameData.h"
#include "game/services/UHttp.h"
#include "game/services/publicMethods.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/MenuPage.h"
#include "game/ui/PageInterface.h"
#include "game/ui/windows/Popup.h"
#include "game/ui/windows/PopupParts.h"
#include "tests/game/game_fixture.h"
#include "tests/http_test_server.h"

namespace game::test {
namespace {

// Calls the prompt methods of a bare page with a fixed clock, then reads the prompt shown and the
// stored preferences. The fixture sets everything so that a prompt would pass, and each test
// spoils or resets one condition at a time. Showing a prompt stores its time and answering may
// store a mark, so a test that wants another prompt must clear these first and close the one
// shown. The icon tests add a folder or a small local server as the image host.
std::tm localTime(int month, int day, int hour) {
  std::tm t{};
  // The calendar fields count years from 1900 and months from 0, so June is stored as 5.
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
    // A fixed seed makes the draws for the odds the same in each run.
    engine::random().seed(7);
    root = BuildGameScene(scene);
    frames(3);  // start-up's exchanges fail at once: no server is set
    GameData::Platform = GameConfig::IPHONE;
    GameData::NetAvailable = 1;
    GameData::RateAppId = "rate-id";
    GameData::tujian_icon = "tui-icon";
    GameData::tujian_appId = "tui-app";
    // Ten in ten: the odds refuse nothing unless a test lowers them.
    GameData::tuijian_Rate = 10;
    now = localTime(6, 10, 12);
    // Reads the fixture's field at each call, so a test can move the clock by changing now.
    publicMethods::LocalTime = [this] { return now; };
    // A page of its own beside the menu, not opened through the control, which is why Control is
    // set by hand.
    page = &scene.createObject("Page", root).addComponent<PageInterface>();
    page->Control = root.getComponent<GameControl>();
  }

  // A key that was not stored reads as 0, which the tests take as not yet shown or not answered.
  static int stored(const std::string& key) { return engine::prefs().getInt(key); }
  bool shown() const { return static_cast<bool>(page->PopupObj); }
  // Closes the prompt shown as if its button `name` had been pressed.
  void answer(const std::string& name) {
    page->PopUpCloseHandle(name);
    // The closed prompt needs a frame to go; only then does shown() tell whether another has taken
    // its place.
    frames(1);
  }

  engine::GameObject root;
  engine::Ref<PageInterface> page;
  std::tm now{};
};

// Forty rounds of two prompts make a leak hard to miss: at odds of one in ten, all eighty would be
// refused with a chance of about 0.02 percent.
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

// A prompt passes when at least 10000 stamp units lie between the last one and now: 9999 is
// refused, 10000 passes. A stored stamp ahead of now gives a negative distance and is refused.
// Both kinds follow the rule with their own key.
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
      // The question itself stores the new time when it says yes, and leaves the old one when it
      // says no.
      EXPECT_EQ(stored(key), c.allowed ? stamp : c.last) << c.what << " " << key;
    }
  }
  GameData::NetAvailable = 0;
  // A cleared time would pass the stamp rule, so the refusal can come only from the network.
  engine::prefs().setInt("LastPopRateTimes", 0);
  EXPECT_FALSE(page->EnablePopRate()) << "no network, no prompt";
}

// Each case spoils one setting. A time stored for a refused prompt would hold back the next one
// for a whole period.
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
    // All three are set in each round, so no case inherits the previous one's spoiled setting.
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

// Both like and nolike count as rated and end the asking; close leaves it open. Only nolike is
// followed by the thanks prompt.
TEST_F(PromptTest, AnswersAreStoredAndNolikeThanks) {
  struct Case {
    const char* button;
    int rated;
    bool thanks;
  };
  const Case cases[] = {{"like", 1, false}, {"nolike", 1, true}, {"close", 0, false}};
  for (const Case& c : cases) {
    GameData::Rated = 0;
    // Clears the time and the answer of the round before, either of which could refuse the next
    // prompt.
    engine::prefs().deleteAll();
    page->ShowPopUpRate(true);
    ASSERT_TRUE(shown()) << c.button;
    answer(c.button);
    EXPECT_EQ(GameData::Rated, c.rated) << c.button;
    EXPECT_EQ(stored("Rated"), c.rated) << c.button;
    EXPECT_EQ(shown(), c.thanks) << c.button;
    // The thanks must be closed, since a prompt still open keeps the next from showing.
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
  // The mark's key is the app's id followed by _tui, so another app's recommendation has a mark of
  // its own.
  EXPECT_EQ(stored("tui-app_tui"), 1);
  EXPECT_FALSE(page->enableTuijian());
  // With the time cleared, only the viewed mark can refuse the prompt.
  engine::prefs().setInt("LastPopTuiTimes", 0);
  page->showTuijianApp(true);
  EXPECT_FALSE(shown());
}

TEST_F(PromptTest, OnePromptAtATime) {
  page->ShowPopUpRate(true);
  // The address is kept to tell the first prompt from one that replaced it.
  const Popup* first = page->PopupObj.get();
  page->showTuijianApp(true);
  page->ShowThanksPop();
  frames(1);
  EXPECT_EQ(page->PopupObj.get(), first);
  int popups = 0;
  // Counts in the whole scene, because a second prompt could exist without PopupObj pointing to
  // it.
  scene.forEachObject([&](engine::GameObject obj, int) { popups += obj.getComponent<Popup>() != nullptr; });
  EXPECT_EQ(popups, 1);
}

TEST_F(PromptTest, TheMenuSoundSwitchTurnsBackOnAndASecondInitChangesNothing) {
  // The game's own menu page, not the bare page of the fixture.
  auto* menu = root.getComponent<GameControl>()->CurGameView.getComponent<MenuPage>();
  ASSERT_NE(menu, nullptr);
  const engine::AudioSource* effects = root.getComponent<GameControl>()->Sound.gameObject().getComponent<engine::AudioSource>();
  menu->SoundBtnHandle();
  EXPECT_FALSE(GameData::sound);
  EXPECT_TRUE(menu->SoundX.activeSelf());
  EXPECT_TRUE(effects->mute());
  // The key must do the same as the button: the flag, the cross and the effects' mute change
  // together.
  menu->onKeyDown("M");
  EXPECT_TRUE(GameData::sound);
  EXPECT_FALSE(menu->SoundX.activeSelf());
  EXPECT_FALSE(effects->mute());

  // Every prompt would now pass (both kinds are set up, ten in ten), yet a second init offers none.
  menu->OnInit(root.getComponent<GameControl>(), GameControl::MENU_INDEX, nullptr);
  EXPECT_FALSE(menu->PopupObj);
}

// The recommendation's icon: from the cache, else from the image host's icon folder; shown over
// the prompt once loaded, and when it cannot be had the part stays empty and the prompt works.
class PromptIconTest : public PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    // The process id keeps test runs at the same time out of each other's folder.
    host = std::filesystem::temp_directory_path() / ("pelorinta-icons-" + std::to_string(::getpid()));
    std::filesystem::remove_all(host);
    engine::Image icon;
    icon.width = icon.height = 72;
    icon.rgba.assign(72 * 72 * 4, 180);
    png = *engine::encodePng(icon);
    ASSERT_TRUE(engine::files::writeFileAtomic(host / "images/icon/tui-icon.png", png));
    // A good picture one folder above the icons, there to be found if a name with a folder step
    // were followed.
    ASSERT_TRUE(engine::files::writeFileAtomic(host / "images/outside.png", png));
    // The icon's path is added straight to the host, so the closing slash is needed.
    GameData::ImageServiceHost = engine::net::fileUrl(host) + "/";
  }
  void TearDown() override {
    std::filesystem::remove_all(host);
    PromptTest::TearDown();
  }
  // Opens the prompt and waits for its icon's loader; the picture shown, or none.
  const engine::Renderer* openAndLoad() {
    page->showTuijianApp(true);
    // The icon is the prompt's second part; without it there is nothing to wait for.
    if (!shown() || page->PopupObj->ObjAry.size() < 2) return nullptr;
    auto* part = dynamic_cast<winImageload*>(page->PopupObj->ObjAry[1].get());
    if (!part) return nullptr;
    // The loop needs both steps: the scene moves the prompt on and the poll moves the transfer.
    // The bound turns a request that does not end into a failed check instead of a hang.
    for (int i = 0; i < 3000 && engine::net::runningWebRequests() > 0; ++i) {
      scene.step();
      engine::net::pollWebRequests(5);
    }
    frames(2);
    const auto* r = part->Images.getComponent<engine::Renderer>();
    // A renderer without a picture counts as no icon.
    return r && r->picture ? r : nullptr;
  }
  std::filesystem::path host;
  std::string png;
};

TEST_F(PromptIconTest, TheIconComesFromTheHostThenFromTheCache) {
  const engine::Renderer* r = openAndLoad();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sortingLayer, "testwin");
  EXPECT_EQ(r->orderInLayer, 1);
  EXPECT_EQ(r->picture->width(), 72);
  EXPECT_TRUE(std::filesystem::exists(UHttp::GetLocalDataPath() + "tui-icon.png"));
  answer("close");

  // With the folder gone, only the copy in the local data path can supply the picture.
  std::filesystem::remove_all(host);
  engine::prefs().setInt("LastPopTuiTimes", 0);
  ASSERT_TRUE(openAndLoad()) << "the cached copy, with the host gone";
  answer("close");

  // An icon taller than the part is shrunk to the part's 80 units.
  engine::Image tall;
  // 80 / 160 gives the scale of 0.5 checked below.
  tall.width = tall.height = 160;
  tall.rgba.assign(160 * 160 * 4, 90);
  // The folder was removed above, so this write has to make it again.
  ASSERT_TRUE(engine::files::writeFileAtomic(host / "images/icon/tall.png", *engine::encodePng(tall)));
  GameData::tujian_icon = "tall";
  engine::prefs().setInt("LastPopTuiTimes", 0);
  r = openAndLoad();
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->gameObject().localScale().x, 0.5f);
}

TEST_F(PromptIconTest, AnIconThatCannotBeHadLeavesThePartEmpty) {
  pelorinta::test::HttpTestServer server;
  struct Case {
    const char* what;
    std::string icon;
    std::string host;
    pelorinta::test::HttpTestServer::Reply reply;
  };
  // Nothing listens on this port, so the connection is turned down without a reply.
  const std::string refused = "http://127.0.0.1:" + std::to_string(pelorinta::test::HttpTestServer::closedPort()) + "/";
  const Case cases[] = {
      {"not found", "tui-icon", server.url("/"), {.status = 404}},
      {"not a picture", "tui-icon", server.url("/"), {.body = "<html>maintenance</html>"}},
      {"cut short", "tui-icon", server.url("/"), pelorinta::test::HttpTestServer::closeAtOnce()},
      {"refused", "tui-icon", refused, {}},
      {"a folder step", "../outside", engine::net::fileUrl(host) + "/", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.script(c.reply);
    GameData::tujian_icon = c.icon;
    GameData::ImageServiceHost = c.host;
    engine::prefs().setInt("LastPopTuiTimes", 0);
    // Each case is judged by its own lines only.
    logLines.clear();
    EXPECT_FALSE(openAndLoad());
    ASSERT_TRUE(shown()) << "the prompt stays";
    // The decoder's own warning about bytes that are not a picture is the only line allowed.
    std::erase_if(logLines, [](const std::string& l) { return l.starts_with("picture not decoded"); });
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // Shows that the prompt still works without its icon, and closes it for the next case.
    answer("view");
    EXPECT_EQ(stored("tui-app_tui"), 1) << "and answers";
    // Takes back the viewed mark, which would stop the next case from opening a prompt.
    engine::prefs().setInt("tui-app_tui", 0);
  }
  // A failed answer kept here would be taken for the icon the next time.
  EXPECT_FALSE(std::filesystem::exists(UHttp::GetLocalDataPath() + "tui-icon.png"));
  // The refused port and the file address do not reach this server, so it sees only the plain icon
  // path.
  for (const auto& got : server.received()) EXPECT_EQ(got.target, "/images/icon/tui-icon.png");
}

}  // namespace
}  // namespace game::test
