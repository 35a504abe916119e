// The window framework, the prompt window's stack and the result and pause windows on a
// gameplay page, in the game's own scene with its templates and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/data/json.h"
#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/services/GameData.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelPage.h"
#include "game/shell/GameStateDump.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/windows/GameOver.h"
#include "game/ui/windows/LevelCompleted.h"
#include "game/ui/windows/Pausewins.h"
#include "game/ui/windows/Popup.h"
#include "game/ui/windows/PopupParts.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

using Action = engine::PointerRouter::Action;

// Keeps when the window was called back, and with which reason.
class SpyWindow : public WindowsBase {
 public:
  std::string_view className() const override { return "SpyWindow"; }
  std::vector<double> ins;
  std::vector<std::string> outs;
  // The scene time is kept, not just a count, so that a test can measure how long the opening
  // took.
  void WindowsIn() override { ins.push_back(scene().time()); }
  void WindowsOut(const std::string& Type) override { outs.push_back(Type); }
};

// A gameplay page that notes the prompts and pop-up replies that reach it by name.
class SpyPage : public MainPage {
 public:
  std::vector<std::string> calls;
  // Returning true ends the call here, so prompts and replies are noted without opening or closing
  // anything. Other names go on to MainPage and get its real handling.
  bool Answer(std::string_view name, const engine::Params& params) override {
    if (name == "ShowPopUpRate" || name == "showTuijianApp") {
      calls.emplace_back(name);
      return true;
    }
    if (name == "PopUpCloseHandle") {
      calls.push_back("PopUpCloseHandle:" + params->getText("ButtonName"));
      return true;
    }
    return MainPage::Answer(name, params);
  }
};

class WindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::random().seed(3);
    root = BuildGameScene(scene);
    frames(1);  // the controller starts and shows the menu
    // The page is put together by hand instead of through the controller, so the control, the
    // index, the state and the level that it needs are filled in here.
    engine::GameObject obj = scene.createObject("MainPage");
    page = &obj.addComponent<SpyPage>();
    page->Control = control();
    page->PAGE_INDEX = GameControl::MAIN_INDEX;
    page->init = true;
    // The state starts at the gameplay page, so a later LEVEL_INDEX shows that a window really led
    // away, and an unchanged value that play went on.
    GameControl::GAME_STATE = GameControl::MAIN_INDEX;
    page->level = std::make_unique<Level>(page.get());
  }

  GameControl* control() { return root.getComponent<GameControl>(); }
  // The cast is to a reference, so any other device throws here instead of giving a wrong count.
  engine::NullAudioDevice& device() { return dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()); }
  int buttonSounds() {
    const auto& played = device().played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [](const auto& p) { return p.clip == "sound/button.wav"; }));
  }
  // A press and its release on the next frame, at a design point (the window is 480 x 800).
  void tap(float x, float y) {
    scene.pointer().push(Action::Down, {x, y});
    frames(1);
    scene.pointer().push(Action::Up, {x, y});
    frames(1);
  }
  // 60 frames make a second; the added half rounds to the nearest frame, as the cast alone would
  // cut 26.999 to 26.
  void waitSeconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // The window is returned before init, so a test can read its start and time it from there.
  SpyWindow& bareWindow(int ioType, int id = 0) {
    auto& w = scene.createObject("Window", page->gameObject()).addComponent<SpyWindow>();
    w.IOType = ioType;
    w.Id = id;
    w.Game = page.get();
    return w;
  }

  engine::GameObject root;
  engine::Ref<SpyPage> page;
};

// The pool holds the 20 numbers 0 to 19: init takes one and Dispose appends it at the end. Window
// 25 counts as open but leaves the pool alone, hence 3 open windows and 18 free numbers.
TEST_F(WindowsTest, NumbersComeFromThePoolAndGoBackToItsEnd) {
  SpyWindow& a = bareWindow(0);
  SpyWindow& b = bareWindow(0);
  SpyWindow& fixed = bareWindow(0, 25);  // a template number outside the pool stays as it is
  a.init();
  b.init();
  fixed.init();
  const int first = a.Id, second = b.Id;
  EXPECT_NE(first, second);
  for (int id : {first, second}) {
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 20);
    EXPECT_TRUE(WindowsBase::Contain(id));
  }
  EXPECT_EQ(fixed.Id, 25);
  EXPECT_EQ(WindowsBase::GetWinNum(), 3);
  EXPECT_EQ(WindowsBase::Ids.size(), 18u);

  a.Dispose();
  b.Dispose();
  fixed.Dispose();
  frames(1);
  EXPECT_TRUE(WindowsBase::WinsPool.empty());
  ASSERT_EQ(WindowsBase::Ids.size(), 20u);
  EXPECT_EQ(WindowsBase::Ids[18], first);
  EXPECT_EQ(WindowsBase::Ids[19], second);
}

TEST_F(WindowsTest, AWindowThatGoesWithItsPageGivesItsNumberBackAndAFullPoolDoesNotBreak) {
  std::vector<engine::Ref<SpyWindow>> open;
  for (int i = 0; i < 20; ++i) {
    open.emplace_back(&bareWindow(0));
    open.back()->init();
  }
  EXPECT_TRUE(WindowsBase::Ids.empty());
  SpyWindow& extra = bareWindow(0);
  extra.init();
  EXPECT_TRUE(logged("no free window number"));
  extra.Dispose();
  EXPECT_TRUE(WindowsBase::Ids.empty()) << "the unnumbered window took nothing, so it gives nothing back";

  page->gameObject().destroy();  // the page leaves without closing its windows
  frames(1);
  EXPECT_TRUE(WindowsBase::WinsPool.empty());
  // The order of return depends on how the page's windows are destroyed, so a sorted copy is
  // compared: 0 to 19 once each, none lost or given back twice.
  std::vector<int> ids = WindowsBase::Ids;
  std::sort(ids.begin(), ids.end());
  ASSERT_EQ(ids.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
}

TEST_F(WindowsTest, DebugModeLogsThePoolOnInitAndDispose) {
  GameData::IsDebug = true;
  SpyWindow& w = bareWindow(0);
  w.init();
  // After the window's number come the count of open windows and that of free numbers: 1 and 19
  // here, 0 and 20 after Dispose.
  EXPECT_TRUE(logged("WindowsBase==init===" + std::to_string(w.Id) + "====1===19"));
  w.Dispose();
  EXPECT_TRUE(logged("====0===20"));
}

struct Motion {
  int IOType;
  double inTime, outTime;                 // seconds until WindowsIn and WindowsOut
  engine::Vec3 startOffset, endOffset;    // world position at the start of each move, from its place
  float startScale;
};

void PrintTo(const Motion& m, std::ostream* os) { *os << "IOType " << m.IOType; }

class WindowMotion : public WindowsTest, public ::testing::WithParamInterface<Motion> {};

TEST_P(WindowMotion, OpensAndClosesByItsKindAndCallsBackOnce) {
  const Motion m = GetParam();
  // A clip height other than 0 shows up in the resting place: kinds 1 and 2 rest at y 0.25, kind 3
  // at 0.5. Kind 3 thus starts at 0.5 - 8.5 = -8.
  ScreenAdaptation::clip_height = 0.25f;
  SpyWindow& w = bareWindow(m.IOType);
  w.init();
  const float up = m.IOType == 3 ? 0.5f : 0.25f;
  const engine::Vec3 place{0, up, 0};
  // Read before any frame runs, while the window still stands where its move begins.
  const engine::Vec3 start = w.gameObject().position();
  EXPECT_NEAR(start.x, place.x + m.startOffset.x, 1e-4);
  EXPECT_NEAR(start.y, place.y + m.startOffset.y, 1e-4);
  EXPECT_FLOAT_EQ(w.gameObject().localScale().x, m.startScale);

  const double opened = scene.time();
  waitSeconds(m.inTime + 0.1);
  ASSERT_EQ(w.ins.size(), 1u);
  // The tolerance is a little over one frame of 1/60 s, since the callback comes on a frame and
  // not between two.
  EXPECT_NEAR(w.ins[0] - opened, m.inTime, 0.02);
  EXPECT_NEAR(w.gameObject().position().x, place.x, 1e-4);
  EXPECT_NEAR(w.gameObject().position().y, place.y, 1e-4);
  EXPECT_FLOAT_EQ(w.gameObject().localScale().x, 1);

  w.Hide();
  w.Hide("second");  // a second reason while closing is not handed on
  // Checked 0.05 s before the end and again 0.05 s after it, so WindowsOut must come at the end of
  // the move and not when Hide is called.
  waitSeconds(m.outTime - 0.05);
  EXPECT_TRUE(w.outs.empty());
  waitSeconds(0.1);
  ASSERT_EQ(w.outs.size(), 1u);
  // The first Hide gave no reason, and its empty text wins over "second".
  EXPECT_EQ(w.outs[0], "");
  EXPECT_NEAR(w.gameObject().position().x, place.x + m.endOffset.x, 1e-4);
  EXPECT_NEAR(w.gameObject().position().y, place.y + m.endOffset.y, 1e-4);
  EXPECT_EQ(w.ins.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowMotion,
    ::testing::Values(Motion{1, 0.4, 0.4, {0, 0, 0}, {0, 0, 0}, 0},
                      Motion{2, 0.5, 0.5, {4.8f, 0, 0}, {-4.8f, 0, 0}, 1},
                      Motion{3, 0.5, 0.9, {0, -8.5f, 0}, {0, -8.5f, 0}, 1}),
    [](const auto& info) { return "IOType" + std::to_string(info.param.IOType); });

// Hide does not release the number of such a window, so it still counts as open afterwards.
TEST_F(WindowsTest, AnyOtherKindIsNumberedButNeitherMovesNorCallsBack) {
  SpyWindow& w = bareWindow(7);
  w.init();
  waitSeconds(1);
  EXPECT_TRUE(w.ins.empty());
  w.Hide("x");
  waitSeconds(1);
  EXPECT_TRUE(w.outs.empty());
  EXPECT_EQ(WindowsBase::GetWinNum(), 1);
}

TEST_F(WindowsTest, PopupStacksItsPartsFromTheTopAndCentresTheColumn) {
  engine::GameObject obj = scene.instantiate("PopUp", page->gameObject());
  Popup& popup = *obj.getComponent<Popup>();
  popup.Game = page.get();
  // A row holds the kind of part, a number and a text. Kind 9 gives no part, so six rows make five
  // parts and nolike, the fifth row, lands at index 3.
  popup.init({{0, 0, ""}, {1, 0, ""}, {9, 0, "skipped"}, {2, 0, "like"}, {2, 1, "nolike"}, {3, 2, "close"}});
  ASSERT_EQ(popup.ObjAry.size(), 5u);
  EXPECT_EQ(popup.init_y, 192);
  waitSeconds(0.5);  // opened: it grows from nothing
  // Offsets from the top part in hundredths of a world unit: the second part sits at 1.0 - 0.42 =
  // 0.58.
  const float below[] = {0, 42, 82, 117, 152};
  for (size_t i = 0; i < 5; ++i) {
    const engine::Vec3 p = popup.ObjAry[i].gameObject().position();
    EXPECT_NEAR(p.x, -1.1f, 1e-5) << i;
    EXPECT_NEAR(p.y, 1.0f - below[i] / 100.0f, 1e-5) << i;
  }
  EXPECT_EQ(popup.ObjAry[2]->className(), "wincenterbutton");
  EXPECT_EQ(popup.ObjAry[4]->className(), "winButtomButton");
  EXPECT_EQ(static_cast<wincenterbutton*>(popup.ObjAry[3].get())->ButtonName, "nolike");

  // A button closes it and its name reaches the page.
  const engine::Vec3 face = static_cast<wincenterbutton*>(popup.ObjAry[3].get())->ButtonBG.gameObject().position();
  // World to design point: 100 design units to a world unit from the centre (240, 400), with y
  // turned over.
  tap(240 + face.x * 100, 400 - face.y * 100);
  waitSeconds(0.5);
  ASSERT_EQ(page->calls.size(), 1u);
  EXPECT_EQ(page->calls[0], "PopUpCloseHandle:nolike");
}

TEST_F(WindowsTest, LevelCompleteCountsTheScoreThenTheBestAndOnlyThenTakesNext) {
  page->level->levelId = 4;  // "2-1": no prompt
  GameData::SaveLeveStarAndScore(5, 0, 900);
  page->score = 120;
  page->showCompleted();
  auto* win = page->completedObj.getComponent<LevelCompleted>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->TmpScore, 120);
  EXPECT_EQ(win->TmpBest, 900) << "the saved best, not the score of the play";
  const engine::Collider2D* next = win->Next.gameObject().getComponent<engine::Collider2D>();
  EXPECT_FALSE(next->enabled());

  std::vector<int> scoreSteps, bestSteps;
  double scoreStart = -1, bestStart = -1, readyAt = -1;
  int lastScore = 0, lastBest = 0;
  int earlyPress = 0;  // 1 pressed, 2 released
  for (int f = 0; f < 240 && readyAt < 0; ++f) {
    frames(1);
    const int s = win->levelscore->crrrentScore, b = win->levelbest->crrrentScore;
    if (s != lastScore) {
      if (scoreStart < 0) scoreStart = scene.time();
      scoreSteps.push_back(s - lastScore);
      lastScore = s;
    }
    if (b != lastBest) {
      if (bestStart < 0) bestStart = scene.time();
      bestSteps.push_back(b - lastBest);
      lastBest = b;
    }
    // A press while the best is still counting is ignored.
    if (earlyPress < 2 && b > 300) {
      scene.pointer().push(earlyPress == 0 ? Action::Down : Action::Up, {240, 552});
      ++earlyPress;
    }
    if (next->enabled()) readyAt = scene.time();
  }
  EXPECT_EQ(earlyPress, 2);
  EXPECT_EQ(lastScore, 120);
  EXPECT_EQ(lastBest, 900);
  EXPECT_EQ(scoreSteps, std::vector<int>(24, 5));
  EXPECT_EQ(bestSteps, std::vector<int>(30, 30));
  EXPECT_NEAR(bestStart - scoreStart, 0.5, 0.04);
  ASSERT_GT(readyAt, 0);
  EXPECT_TRUE(win->ready);
  EXPECT_TRUE(page->calls.empty()) << "no prompt before level id 5";

  const int sounds = buttonSounds();
  tap(240, 552);
  EXPECT_EQ(buttonSounds(), sounds + 1);
  tap(240, 552);  // the lock keeps a second press from closing twice
  waitSeconds(1);
  EXPECT_FALSE(page->completedObj);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX) << "back to the level-select map";
  EXPECT_EQ(WindowsBase::GetWinNum(), 0);
}

TEST_F(WindowsTest, FromTheSixthLevelOnTheCompleteWindowOffersAPrompt) {
  // Level ids count from 0, so 5 is the sixth level.
  page->level->levelId = 5;
  page->score = 40;
  page->showCompleted();
  waitSeconds(3);
  ASSERT_TRUE(page->completedObj.getComponent<LevelCompleted>()->ready);
  // The window offers one of the two by name, each with its own odds (the page's own offer on a
  // win is a direct call, not counted here).
  const auto prompts = std::count_if(page->calls.begin(), page->calls.end(), [](const std::string& c) {
    // Which of the two is offered is not fixed, so either name counts and the sum has to be 1.
    return c == "ShowPopUpRate" || c == "showTuijianApp";
  });
  EXPECT_EQ(prompts, 1);
}

TEST_F(WindowsTest, GameOverCountsTheHighScoreOfTheLevelModeThenTakesBack) {
  GameData::SaveLeveStarAndScore(1, 0, 300);
  GameData::SaveLeveStarAndScore(2, 0, 600);
  page->score = 50;  // the lost play's score is not what it shows
  page->showGameOverWin();
  auto* win = page->overObj.getComponent<GameOver>();
  ASSERT_NE(win, nullptr);
  const engine::Collider2D* back = win->Back.gameObject().getComponent<engine::Collider2D>();
  waitSeconds(0.9);  // opened, the count waits half a second
  EXPECT_EQ(win->ScoreNum->crrrentScore, 0);
  EXPECT_FALSE(back->enabled());
  tap(320, 548);
  EXPECT_TRUE(page->overObj);
  waitSeconds(1.5);
  EXPECT_EQ(win->ScoreNum->crrrentScore, 900);
  EXPECT_TRUE(back->enabled());
  tap(320, 548);
  tap(160, 548);  // Retry, while the window already closes: not handed on
  waitSeconds(1);
  EXPECT_FALSE(page->overObj);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX);
}

// Retry beside Back: the same level again on a fresh gameplay page.
TEST_F(WindowsTest, GameOverRetryStartsTheSameLevelAgain) {
  LevelPage::TmpLevelName = "test";
  page->score = 50;
  page->showGameOverWin();
  waitSeconds(2.5);
  ASSERT_TRUE(page->overObj.getComponent<GameOver>()->ready);
  const int sounds = buttonSounds();
  tap(160, 548);
  EXPECT_EQ(buttonSounds(), sounds + 1);
  tap(320, 548);  // Back, while the window already closes: not handed on
  waitSeconds(1.5);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MAIN_INDEX);
  auto* again = control()->CurGameView.getComponent<MainPage>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, page.get()) << "a fresh page";
  ASSERT_TRUE(again->level);
  EXPECT_EQ(again->level->levelName, "test");
  EXPECT_EQ(again->score, 0);
  EXPECT_TRUE(again->level->levelLoaded);
  EXPECT_FALSE(again->level->loseLevel);
  EXPECT_EQ(WindowsBase::GetWinNum(), 0);
}

// Every button of the result and pause windows, as it stands once the window is open, lies on
// the sand inside the panel's wooden frame (38 units wide at the sides, 36 at the top, 42 at the
// bottom of the panel's picture).
TEST_F(WindowsTest, EveryWindowsButtonsLieInsideItsPanelsFrame) {
  for (const char* name : {"PauseWin", "CompleteWin", "OverWin"}) {
    SCOPED_TRACE(name);
    engine::GameObject win = scene.instantiate(name, page->gameObject());
    ASSERT_TRUE(win.getComponent<WindowsBase>());
    const auto* panel = win.find("Panel").getComponent<engine::Renderer>();
    ASSERT_NE(panel, nullptr);
    const engine::Vec3 at = win.find("Panel").position();
    const float left = at.x * 100 + 240 - panel->sprite.w / 2.0f, top = 400 - at.y * 100 - panel->sprite.h / 2.0f;
    int buttons = 0;
    for (engine::GameObject o : win.children()) {
      const auto* press = o.getComponent<GameButton>() ? o.getComponent<engine::Collider2D>() : nullptr;
      if (!press) continue;
      const engine::Vec3 c = o.position();
      const float x = c.x * 100 + 240, y = 400 - c.y * 100;
      const float halfW = press->size.x * 50, halfH = press->size.y * 50;
      EXPECT_GE(x - halfW, left + 38) << o.name();
      EXPECT_LE(x + halfW, left + panel->sprite.w - 38) << o.name();
      EXPECT_GE(y - halfH, top + 36) << o.name();
      EXPECT_LE(y + halfH, top + panel->sprite.h - 42) << o.name();
      ++buttons;
    }
    EXPECT_GE(buttons, 1);
    win.destroy();
    frames(1);
  }
}

TEST_F(WindowsTest, PauseWaitsUntilOpenThenResumesPlayOrLeavesForTheMap) {
  page->PauseHandle();
  ASSERT_TRUE(page->PausewinsObj);
  EXPECT_TRUE(page->isPaused);
  waitSeconds(0.3);
  // The point lies on Resume, so it is the unfinished opening, not a miss, that keeps the window
  // open.
  tap(240, 336);  // nearly full size, but still opening
  waitSeconds(0.5);
  ASSERT_TRUE(page->PausewinsObj);
  tap(240, 336);   // Resume
  // The first press decides: had Menu been taken too, the state would end at LEVEL_INDEX.
  tap(240, 440);   // Menu, while the window already closes: not handed on
  waitSeconds(1);
  EXPECT_FALSE(page->PausewinsObj);
  EXPECT_FALSE(page->isPaused);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::MAIN_INDEX);

  page->PauseHandle();
  waitSeconds(0.5);
  tap(240, 440);
  waitSeconds(1);
  EXPECT_FALSE(page->PausewinsObj);
  EXPECT_EQ(GameControl::GAME_STATE, GameControl::LEVEL_INDEX) << "Menu leads to the map, not the title";
}

TEST_F(WindowsTest, TheDumpListsOpenWindowsByNameAndNumber) {
  page->PauseHandle();
  frames(1);
  const int id = page->PausewinsObj.getComponent<Pausewins>()->Id;
  const engine::Json game = DumpGameState(scene);
  const auto& list = *game.get("windows")->asArray();
  ASSERT_EQ(list.size(), 1u);
  // The dump gives the name PauseWin, which differs from the class name Pausewins.
  EXPECT_EQ(*list[0].get("name")->asText(), "PauseWin");
  EXPECT_EQ(*list[0].get("Id")->asInt(), id);
}

}  // namespace
}  // namespace game::test
