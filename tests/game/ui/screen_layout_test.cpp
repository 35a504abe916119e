// The pages on a phone's screen: what keeps to an edge stands at that edge of the safe band, a
// press on a button where it moved to works, and a hidden page pauses a running level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "game/gameplay/MainPage.h"
#include "game/services/GameData.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelPage.h"
#include "game/ui/MenuPage.h"
#include "game/display/GameButton.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/windows/WindowsBase.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

struct Box {
  float left, right, bottom, top;  // world units
};

class ScreenLayoutTest : public GameTest {
 protected:
  // A phone of 390 x 844 points at pixel ratio 3, its notch and gesture bar as the browser reports them.
  void start(int w = 1170, int h = 2532, engine::Scene::Insets insets = {141, 0, 102, 0}) {
    scene.setScreenSize(w, h);
    scene.setSafeInsets(insets);
    root = BuildGameScene(scene);
    frames(1);
  }
  GameControl* control() { return root.getComponent<GameControl>(); }
  engine::GameObject page() { return control()->CurGameView; }
  static float safeTop() { return 4 + ScreenAdaptation::EdgeShift(ScreenEdge::Top); }
  static float safeBottom() { return -4 + ScreenAdaptation::EdgeShift(ScreenEdge::Bottom); }
  // Where an object's picture lies (a button's face and the shade around it, a bar's band).
  static Box box(engine::GameObject o) {
    const auto* r = o.getComponent<engine::Renderer>();
    const engine::Vec3 p = o.position(), s = o.lossyScale();
    const float hw = r ? static_cast<float>(r->sprite.w) * std::fabs(s.x) / 200 : 0;
    const float hh = r ? static_cast<float>(r->sprite.h) * std::fabs(s.y) / 200 : 0;
    return {p.x - hw, p.x + hw, p.y - hh, p.y + hh};
  }
  void tap(engine::GameObject o) {
    const engine::Vec2 at = engine::Camera::main(scene)->worldToScreen(o.position());
    scene.pointer().push(engine::PointerRouter::Action::Down, at);
    frames(1);
    scene.pointer().push(engine::PointerRouter::Action::Up, at);
    frames(1);
  }
  void waitSeconds(double s) { frames(static_cast<int>(s * 60) + 1); }

  engine::GameObject root;
};

TEST_F(ScreenLayoutTest, TheMenusButtonRowStandsAtTheBottomOfTheSafeBandAndAnswersThere) {
  start();
  const auto& menu = *page().getComponent<MenuPage>();
  for (const engine::Ref<GameButton>* button : {&menu.RankButton, &menu.FaceBookBtn, &menu.SoundBtn}) {
    const Box b = box(button->gameObject());
    EXPECT_GE(b.bottom, safeBottom() - 1e-4) << button->gameObject().name() << " reaches into the gesture bar";
    EXPECT_LT(b.bottom, safeBottom() + 0.3f) << button->gameObject().name() << " stands off the bottom edge";
  }
  // The play button keeps its place in the middle of the design area.
  EXPECT_NEAR(menu.PlayButton.gameObject().position().y, (400 - 580) / 100.0f, 1e-4);
  ASSERT_TRUE(GameData::sound);
  tap(menu.SoundBtn.gameObject());
  EXPECT_FALSE(GameData::sound);
}

TEST_F(ScreenLayoutTest, TheMapsBarsKeepToTheSafeEdgesAndItsBackButtonAnswersWhereItDropped) {
  start();
  control()->MenuPlayHandle();
  waitSeconds(1.2);  // the slide and the bar's drop
  const engine::GameObject map = page();
  const Box bar = box(map.find("TopMenu/Bar"));
  EXPECT_NEAR(bar.top, safeTop() + 0.04f, 1e-3) << "the bar stands under the notch, its top just past the edge";
  const engine::GameObject shown = map.getComponent<LevelPage>()->curentpageObject;
  ASSERT_GT(shown.childCount(), 0u);
  for (const engine::GameObject o : {map.find("flipNext"), shown.child(0).find("Name")}) {
    ASSERT_TRUE(o);
    const Box b = box(o);
    EXPECT_GE(b.bottom, safeBottom() - 1e-4) << o.name();
    EXPECT_LT(b.bottom, safeBottom() + 0.3f) << o.name();
  }
  tap(map.find("TopMenu/MenuButton"));
  waitSeconds(0.6);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MENU_INDEX);
}

TEST_F(ScreenLayoutTest, TheHeaderStandsUnderTheNotchAndItsPauseButtonPausesThere) {
  start();
  control()->LevelSelectHandle("test");
  waitSeconds(0.7);
  auto* game = page().getComponent<MainPage>();
  ASSERT_NE(game, nullptr);
  const Box header = box(page().find("Header"));
  EXPECT_NEAR(header.top, safeTop(), 1e-4);
  // Wood runs on behind the notch, so the status bar covers no bare scene.
  EXPECT_GE(box(page().find("Header/CapHigher")).top, engine::Camera::main(scene)->gameObject().position().y +
                                                          engine::Camera::main(scene)->orthographicSize);
  ASSERT_TRUE(game->Playing());
  tap(page().find("PauseMc"));
  EXPECT_TRUE(game->isPaused);
  ASSERT_TRUE(game->PausewinsObj);
  // The dim lies over the whole screen.
  const Box dim = box(page().find("Backdrop"));
  EXPECT_LE(dim.left, -ScreenAdaptation::view_width / 2);
  EXPECT_GE(dim.right, ScreenAdaptation::view_width / 2);
  EXPECT_LE(dim.bottom, ScreenAdaptation::view_y - ScreenAdaptation::view_height / 2);
  EXPECT_GE(dim.top, ScreenAdaptation::view_y + ScreenAdaptation::view_height / 2);
}

TEST_F(ScreenLayoutTest, AHiddenPagePausesARunningLevelAndNothingElse) {
  start();
  control()->LevelSelectHandle("test");
  waitSeconds(0.7);
  auto* game = page().getComponent<MainPage>();
  ASSERT_TRUE(game && game->Playing());
  scene.notifyFocus(false);
  waitSeconds(0.6);
  EXPECT_TRUE(game->isPaused);
  EXPECT_TRUE(game->PausewinsObj) << "the pause window waits for the player";
  scene.notifyFocus(true);
  scene.notifyFocus(false);
  waitSeconds(0.6);
  EXPECT_EQ(WindowsBase::GetWinNum(), 1) << "a second leave opens no second window";
}

TEST_F(ScreenLayoutTest, TurningThePhoneMovesTheHeaderToTheNewTopAndBack) {
  start();
  control()->LevelSelectHandle("test");
  waitSeconds(0.7);
  const float upright = box(page().find("Header")).top;
  scene.setScreenSize(2532, 1170);
  scene.setSafeInsets({0, 141, 63, 141});
  frames(1);
  EXPECT_NEAR(box(page().find("Header")).top, safeTop(), 1e-4);
  EXPECT_GE(box(page().find("Header/CapRight")).right, ScreenAdaptation::view_width / 2) << "the header spans the wide screen";
  scene.setScreenSize(1170, 2532);
  scene.setSafeInsets({141, 0, 102, 0});
  frames(1);
  EXPECT_NEAR(box(page().find("Header")).top, upright, 1e-4);
}

}  // namespace
}  // namespace game::test
