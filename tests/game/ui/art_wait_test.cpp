// Pages whose pictures are still on their way (a page in a browser streams them behind the
// title menu): the switch waits on the loading overlay, which shows how far the bytes are.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/arrival.h"
#include "engine/render/components.h"
#include "game/levels/ArtWait.h"
#include "game/levels/LevelScene.h"
#include "game/levels/Levels.h"
#include "game/ui/ArtBands.h"
#include "game/ui/GameControl.h"
#include "game/ui/PageArt.h"
#include "game/ui/PageInterface.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Pictures under the names in `missing` have not come; `fraction` of their bytes has.
class FakeStream : public engine::ResourceStream {
 public:
  engine::Arrival arrival(const std::vector<std::string>& names) override {
    const bool waiting = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return missing.count(n) > 0; });
    return waiting ? engine::Arrival{false, fraction} : engine::Arrival{};
  }
  void expect(const std::vector<std::string>& names) override { expected = names; }

  std::set<std::string> missing;
  double fraction = 0.25;
  std::vector<std::string> expected;
};

class ArtWaitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    auto owned = std::make_unique<FakeStream>();
    stream = owned.get();
    engine::setResourceStream(std::move(owned));
    root = BuildGameScene(scene);
    frames(1);
  }
  GameControl* control() { return root.getComponent<GameControl>(); }
  ArtWait* overlay() {
    engine::GameObject obj = root.find(ArtWait::Template);
    return obj ? obj.getComponent<ArtWait>() : nullptr;
  }

  FakeStream* stream = nullptr;
  engine::GameObject root;
};

TEST_F(ArtWaitTest, APageWaitsOnTheOverlayUntilItsPicturesHaveCome) {
  stream->missing = {"levelmap/"};
  engine::GameObject menu = control()->CurGameView;
  control()->MenuPlayHandle();
  control()->MenuPlayHandle();  // a second press while waiting makes no second overlay
  frames(10);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX);
  EXPECT_EQ(control()->CurGameView, menu) << "the menu stays while the map's pictures come";
  ASSERT_NE(overlay(), nullptr);
  const auto children = root.children();
  EXPECT_EQ(std::count_if(children.begin(), children.end(), [](engine::GameObject c) { return c.name() == ArtWait::Template; }),
            1);
  EXPECT_DOUBLE_EQ(overlay()->fraction, 0.25);
  const auto* fill = overlay()->Fill.getComponent<engine::Renderer>();
  ASSERT_NE(fill, nullptr);
  EXPECT_GT(fill->sprite.w, 0);
  EXPECT_LT(fill->sprite.w, 100) << "a quarter of the bar";
  EXPECT_TRUE(overlay()->gameObject().find("Backdrop").getComponent<engine::Collider2D>()) << "presses go nowhere meanwhile";

  stream->missing.clear();
  frames(2);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX);
  frames(40);
  EXPECT_EQ(control()->CurGameView.getComponent<PageInterface>()->PAGE_INDEX, GameControl::LEVEL_INDEX);
  EXPECT_FALSE(menu) << "the slide went on as always";
}

// The scene itself, or only the parts that carry it on beyond the design area: either way the
// page waits, and comes with its scene and the scene's bands.
TEST_F(ArtWaitTest, TheGameplayPageComesWithItsLevelsWholeScene) {
  const std::vector<std::string> art = LevelArt("1-1");
  ASSERT_EQ(art.size(), 3u);
  const std::set<std::string> waits[] = {{art.begin(), art.end()},
                                         {ArtBands::WidePartOf(art[0]), ArtBands::SoftCopyOf(art[0])}};
  for (const auto& missing : waits) {
    const std::string what = *missing.begin();
    stream->missing = missing;
    control()->LevelSelectHandle("1-1");
    frames(10);
    EXPECT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX) << what;
    ASSERT_NE(overlay(), nullptr) << what;
    stream->missing.clear();
    frames(3);
    EXPECT_EQ(GameControl::GAME_STATE, GameControl::MAIN_INDEX) << what;
    engine::GameObject scenery = control()->CurGameView.find("Scenery");
    const auto* r = scenery.getComponent<engine::Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite.texture, art[0]) << "the level's scene, never the plain floor";
    EXPECT_NE(scenery.getComponent<ArtBands>(), nullptr) << "carried on beyond the design area";
    control()->BackToPage(GameControl::MENU_INDEX, engine::makeParams());
    frames(60);
    ASSERT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX);
  }
}

TEST_F(ArtWaitTest, TheRestComesInTheOrderAPlayerMeetsIt) {
  const std::vector<std::string>& order = stream->expected;
  ASSERT_FALSE(order.empty()) << "handed over at start";
  EXPECT_EQ(order, ArtInPlayOrder(0));
  const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  EXPECT_LT(at("levelmap/"), at("game/"));
  EXPECT_LT(at("game/"), at(LevelArt("1-1")[0]));
  EXPECT_EQ(order.back(), "sound/music.wav");

  // A player further on gets their own level's pictures first, then the rest around.
  const std::vector<std::string> later = ArtInPlayOrder(20);
  const auto& levels = Levels().levelList;
  const auto firstLevel = std::find(later.begin(), later.end(), LevelArt(levels[0])[0]);
  const auto own = std::find(later.begin(), later.end(), LevelArt(levels[20])[0]);
  EXPECT_EQ(own - later.begin(), at(LevelArt("1-1")[0])) << "where the first level's stood";
  EXPECT_LT(own, firstLevel);
  EXPECT_EQ(later.size(), order.size());
}

}  // namespace
}  // namespace game::test
