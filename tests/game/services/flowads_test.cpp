// The floating promotion: loaded once from the image host, shown where asked, retired by a press.
#include "game/services/FlowAds.h"

#include <filesystem>

#include "engine/input/pointer.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/components.h"
#include "engine/storage/store.h"
#include "game/services/OnlineStateDump.h"
#include "game/services/UHttp.h"
#include "tests/game/services/online_fixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Uses a temporary folder as the image host, reached through a file address, so loading runs
// through the real loader without a network. Every test begins with an icon in place, an app id
// set and the network marked as available.
class FlowAdsTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    designCamera();
    UHttp::RegisterTemplate(scene.templates());
    FlowAds::RegisterTemplate(scene.templates());
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    host = fs::temp_directory_path() / ("pelorinta-flow-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(host);
    engine::Image icon;
    icon.width = icon.height = 64;
    // Four bytes for each of the 64 by 64 pixels.
    icon.rgba.assign(64 * 64 * 4, 200);
    // The loader looks for an icon under images/icon, by its name plus ".png".
    ASSERT_TRUE(engine::files::writeFileAtomic(host / "images/icon/flow_icon.png", *engine::encodePng(icon)));
    GameData::ImageServiceHost = engine::net::fileUrl(host) + "/";
    GameData::flowtujian_icon = "flow_icon";
    GameData::flowtui_appleId = "com.maker.flow";
    GameData::NetAvailable = 1;
  }
  void TearDown() override {
    fs::remove_all(host);
    OnlineTest::TearDown();
  }
  // The frame after instantiate lets the new component start before a test calls it.
  FlowAds& promotion() {
    FlowAds* ads = scene.instantiate("FlowAds").getComponent<FlowAds>();
    frames(1);
    return *ads;
  }
  // Press and release go into separate frames, so the scene handles each of them on its own.
  void tap(float x, float y) {
    scene.pointer().push(engine::PointerRouter::Action::Down, {x, y});
    frames(1);
    scene.pointer().push(engine::PointerRouter::Action::Up, {x, y});
    frames(1);
  }
  fs::path host;
};

TEST_F(FlowAdsTest, WithoutAPromotionNothingLoadsOrShows) {
  // Each setting is cleared in turn while the other stays filled, which shows that either one
  // missing is enough to stop the load. The old value is put back before the next round.
  for (auto clear : {&GameData::flowtujian_icon, &GameData::flowtui_appleId}) {
    const std::string kept = *clear;
    clear->clear();
    FlowAds& ads = promotion();
    ads.Init();
    ads.ShowFlowAds(240, 50);
    finish();
    EXPECT_FALSE(ads.Http);
    EXPECT_FALSE(ads.Image.activeSelf());
    *clear = kept;
  }
}

TEST_F(FlowAdsTest, LoadsOnceShowsWhereAskedAndRetiresWhenPressed) {
  FlowAds& ads = promotion();
  EXPECT_FALSE(ads.Image.activeSelf());
  ads.ShowFlowAds(240, 50);  // starts the load; shows nothing yet
  finish();
  ASSERT_TRUE(ads.loadAds);
  EXPECT_FALSE(ads.Image.activeSelf());
  EXPECT_TRUE(fs::exists(UHttp::GetLocalDataPath() + "flow_icon.png")) << "cached for the next start";
  EXPECT_EQ(ads.Image.getComponent<engine::Renderer>()->sortingLayer, "FlowAd");

  ads.ShowFlowAds(240, 50);
  EXPECT_TRUE(ads.Image.activeSelf());
  // The tap lands on the very point where the promotion was asked to appear.
  tap(240, 50);
  EXPECT_EQ(companion->events, (std::vector<std::pair<std::string, std::string>>{{"OpenGooglePlay", "com.maker.flow"}}));
  EXPECT_FALSE(ads.loadAds);
  EXPECT_FALSE(ads.Image.activeSelf());
  // The mark is stored under the app id plus "_flowtui", so it belongs to this one promotion. It
  // is what makes CanShow false in later runs.
  EXPECT_EQ(engine::prefs().getInt("com.maker.flow_flowtui"), 1);

  ads.ShowFlowAds(240, 50);
  finish();
  EXPECT_FALSE(ads.Image.activeSelf()) << "retired for this run";
  EXPECT_FALSE(FlowAds::CanShow()) << "and for later runs";
}

TEST_F(FlowAdsTest, HidesAndStaysHiddenWithoutNetwork) {
  FlowAds& ads = promotion();
  ads.Init();
  finish();
  ASSERT_TRUE(ads.loadAds);
  ads.ShowFlowAds(240, 150);
  ads.HideFlowAds();
  EXPECT_FALSE(ads.Image.activeSelf());
  // A tap on the old place proves that the hidden image no longer takes presses.
  tap(240, 150);
  EXPECT_TRUE(companion->events.empty());
  // The icon is already loaded at this point, so only the missing network keeps the promotion
  // hidden.
  GameData::NetAvailable = 0;
  ads.ShowFlowAds(240, 150);
  EXPECT_FALSE(ads.Image.activeSelf());
}

// An icon that cannot be had ends the load: the promotion stays hidden for the run and asks no more.
TEST_F(FlowAdsTest, ARefusedOrMissingIconEndsTheLoad) {
  // A readable image is put exactly where "../secret" would lead from images/icon. The first round
  // therefore fails because the name is refused, and not because the file is absent.
  engine::Image secret;
  secret.width = secret.height = 8;
  secret.rgba.assign(8 * 8 * 4, 90);
  ASSERT_TRUE(engine::files::writeFileAtomic(host / "images/secret.png", *engine::encodePng(secret)));
  for (const char* icon : {"../secret", "no_such_icon"}) {
    SCOPED_TRACE(icon);
    GameData::flowtujian_icon = icon;
    FlowAds& ads = promotion();
    ads.ShowFlowAds(240, 50);
    finish();
    EXPECT_FALSE(ads.loadAds);
    EXPECT_TRUE(ads.loadFailed);
    EXPECT_FALSE(ads.Http) << "the loader is gone";
    engine::Json dump = engine::Json::object();
    DumpOnlineState(scene, dump);
    const engine::Json* promotion = dump.get("promotion");
    const engine::Json* state = promotion ? promotion->get("state") : nullptr;
    ASSERT_TRUE(state && state->asText());
    // The state dump must report the failure too, not just the component's own flags.
    EXPECT_EQ(*state->asText(), "failed");
    ads.ShowFlowAds(240, 50);
    // Checked before another frame runs, so a request started by the second call would still be
    // counted.
    EXPECT_EQ(engine::net::runningWebRequests(), 0u) << "no second try";
    EXPECT_FALSE(ads.Image.activeSelf());
    // The old promotion is removed, and a frame run, before the next round creates its own.
    ads.gameObject().destroy();
    frames(1);
  }
}

}  // namespace
}  // namespace game::test
