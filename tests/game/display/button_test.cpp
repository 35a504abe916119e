/*
 * Drives GameButton and MouseEvent with scripted pointer actions and checks what they report and
 * how a button looks, sinks and locks. An action is pushed to the scene's pointer router and one
 * frame is run to deliver it, so test time is counted in frames of 1/60 s and a press or release
 * costs one of them. ButtonTest builds a single button whose listeners append clicks to ups and
 * drag reports to drags, and the tests compare those lists with the button's position, colour and
 * collider. MouseEventTest puts a page-sized catcher under a spy page that logs the hooks it
 * receives. Options that matter from the start must go through the configure callback, because
 * makeButton already runs the button's first frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/display/GameButton.h"
#include "game/display/MouseEvent.h"
#include "game/gameplay/MainPage.h"
#include "game/base/GameConfig.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

using Action = engine::PointerRouter::Action;

// A 480 x 800 window under the game's camera: one pixel is one design unit, so pointer
// positions below are design points.
class PointerTest : public GameTest {
 protected:
  // The base set-up comes first because the later lines use its scene. The fixed seed keeps runs
  // repeatable, and the camera has to exist before a pointer position can be turned into a world
  // point.
  void SetUp() override {
    GameTest::SetUp();
    engine::random().seed(11);
    designCamera();
    listener = scene.createObject("Listener");
  }

  // Each pointer action is delivered on a frame of its own.
  void press(float x, float y) { act(Action::Down, x, y); }
  void move(float x, float y) { act(Action::Move, x, y); }
  void release(float x, float y) { act(Action::Up, x, y); }
  // Costs two frames, so right after a tap scene.frameCount() is the frame of the release. The
  // wait test counts its second from there.
  void tap(float x, float y) {
    press(x, y);
    release(x, y);
  }
  // Pushing only queues the action; the frame that follows delivers it. Two actions pushed without
  // a frame between them would share one, and the frame counts in the tests would no longer hold.
  void act(Action a, float x, float y) {
    scene.pointer().push(a, {x, y});
    frames(1);
  }

  engine::GameObject listener;
};

// A 100 x 60 design-unit button whose centre is at world (0.5, 1), design (290, 300).
constexpr float kButtonX = 290;
// Design y grows downwards and world y upwards, with 100 design units to a world unit and the
// origin in mid-page: (290 - 240) / 100 = 0.5 and (400 - 300) / 100 = 1.
constexpr float kButtonY = 300;

// Which renderer the button gets. None leaves the fixture's renderer pointer null, so colour
// checks must test it first.
enum class Look { SpriteRenderer, MeshRenderer, None };

class ButtonTest : public PointerTest {
 protected:

  // Adds the renderer and collider before the GameButton and applies configure before the first
  // frame, so the button starts with its parts and options in place. An empty configure is
  // skipped, since calling an empty std::function throws.
  GameButton& makeButton(const std::function<void(GameButton&)>& configure = {},
                         Look look = Look::SpriteRenderer) {
    button = scene.createObject("Button");
    button.setPosition({0.5f, 1, 0});
    if (look != Look::None) {
      auto& r = button.addComponent<engine::Renderer>();
      if (look == Look::MeshRenderer) r.kind = engine::Renderer::Kind::Mesh;
      r.material().color = kTint;
      renderer = &r;
    }
    auto& area = button.addComponent<engine::Collider2D>();
    area.size = {1, 0.6f};
    collider = &area;
    auto& b = button.addComponent<GameButton>();
    if (configure) configure(b);
    b.addEventListener(Event::EVENT_MOUSE_UP, listener, [this](const engine::Event& e) {
      EXPECT_EQ(e.data, nullptr);
      ups.push_back(scene.frameCount());
    });
    // The payload is copied into drags, so the tests can read it long after the event has been
    // dispatched. A failed ASSERT here leaves only this lambda, not the test.
    b.addEventListener(DEvent::EVENT_MOUSE_DRAG_UP, listener, [this](const engine::Event& e) {
      const DEvent* d = e.dataAs<DEvent>();
      ASSERT_NE(d, nullptr);
      drags.push_back(*d);
    });
    frames(1);  // the button starts and finds its renderer
    return b;
  }

  // Neither white nor grey, so a button that turns white and one that keeps its colour cannot be
  // confused.
  static constexpr engine::Color kTint{0.2f, 0.4f, 0.6f, 1};
  engine::GameObject button;
  engine::Renderer* renderer = nullptr;
  engine::Collider2D* collider = nullptr;
  std::vector<uint64_t> ups;
  std::vector<DEvent> drags;
};

// The press uses one frame and the sink then runs for 12 frames, 0.2 s. ys[5] is read after 6 of
// them, at half time, where 31/32 of the 0.1 is done: 1 - 0.096875 = 0.903125. ys[10] is one frame
// before the end and must still be short of 0.9.
TEST_F(ButtonTest, SinkButtonReleasedOutsideSinksTenUnitsComesBackAndStillClicks) {
  makeButton([](GameButton& b) { b.Anim_type = 1; });
  press(kButtonX, kButtonY);
  std::vector<float> ys;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    ys.push_back(button.position().y);
  }
  // Default curve (ease-out exponential): at half time 1 - 2^-5 of the way.
  EXPECT_NEAR(ys[5], 1 - 0.1f * (1 - 1.0f / 32), 1e-5);
  EXPECT_GT(ys[10], 0.9f + 1e-4f) << "the sink lasts the whole 0.2 s";
  EXPECT_NEAR(ys[11], 0.9f, 1e-6) << "10 design units lower after 0.2 s";
  EXPECT_FLOAT_EQ(button.position().x, 0.5f) << "only y moves";

  frames(6);
  // Far outside the 100 x 60 button, so the click counted below cannot come from a hit test at the
  // release point.
  move(20, 780);
  release(20, 780);
  EXPECT_EQ(ups.size(), 1u) << "the release belongs to the pressed button wherever it is";
  frames(11);
  EXPECT_LT(button.position().y, 1 - 1e-4f);
  frames(1);
  EXPECT_NEAR(button.position().y, 1, 1e-6) << "back in 0.2 s";
  EXPECT_EQ(renderer->material().color, kTint) << "a sink button keeps its colour";
}

// The release arrives one frame after the press, while the sink has barely begun. The way back
// must still end at the original height and not at an offset from wherever the sink was
// interrupted.
TEST_F(ButtonTest, QuickTapOnSinkButtonEndsWhereItBegan) {
  makeButton([](GameButton& b) { b.Anim_type = 1; });
  tap(kButtonX, kButtonY);
  frames(30);
  EXPECT_NEAR(button.position().y, 1, 1e-6);
  EXPECT_EQ(ups.size(), 1u);
}

// One row of the feedback table: the options given to the button and which of the two effects,
// tint or sink, should be seen.
struct FeedbackCase {
  const char* what;
  int animType;
  float pressAlpha;  // < 0: leave the default
  Look look;
  bool tinted;  // the renderer turns white with the press alpha
  bool sinks;
};

void PrintTo(const FeedbackCase& c, std::ostream* os) { *os << c.what; }

class ButtonFeedback : public ButtonTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(ButtonFeedback, PressAndReleaseGiveTheFeedbackOfTheirKind) {
  const FeedbackCase& c = GetParam();
  makeButton(
      [&](GameButton& b) {
        b.Anim_type = c.animType;
        if (c.pressAlpha >= 0) b.PressAlpha = c.pressAlpha;
      },
      c.look);
  press(kButtonX, kButtonY);
  // 15 frames are 0.25 s, enough for the 0.2 s sink to finish before the height is compared.
  frames(15);
  const float expectedAlpha = c.pressAlpha >= 0 ? c.pressAlpha : 0.95f;
  if (renderer) {
    EXPECT_EQ(renderer->material().color,
              (c.tinted ? engine::Color{1, 1, 1, expectedAlpha} : kTint));
  }
  EXPECT_NEAR(button.position().y, c.sinks ? 0.9f : 1.0f, 1e-6);
  release(kButtonX, kButtonY);
  frames(15);
  if (renderer) {
    // A tinted button ends opaque white after the release; it does not go back to the colour it
    // had before the press.
    EXPECT_EQ(renderer->material().color, (c.tinted ? engine::Color{1, 1, 1, 1} : kTint));
  }
  EXPECT_NEAR(button.position().y, 1, 1e-6);
  EXPECT_EQ(ups.size(), 1u) << "every kind clicks";
}

// The rows with Anim_type 1 and 2 also set PressAlpha to 0.5, which shows that the alpha has no
// effect outside type 0. The mesh and renderer-less rows show that type 0 still clicks when there
// is nothing to tint.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonFeedback,
    ::testing::Values(
        FeedbackCase{"tintDefault", 0, -1, Look::SpriteRenderer, true, false},
        FeedbackCase{"tintHalf", 0, 0.5f, Look::SpriteRenderer, true, false},
        FeedbackCase{"tintNeedsASpriteRenderer", 0, 0.5f, Look::MeshRenderer, false, false},
        FeedbackCase{"tintWithoutRenderer", 0, 0.5f, Look::None, false, false},
        FeedbackCase{"sink", 1, 0.5f, Look::SpriteRenderer, false, true},
        FeedbackCase{"none", 2, 0.5f, Look::SpriteRenderer, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ButtonTest, OnceClickWithWaitTakesOnePressUntilTheWaitIsOver) {
  makeButton([](GameButton& b) {
    b.onceClick = true;
    b.ButtonWait = true;
    b.ButtonWaitTime = 1;
  });
  tap(kButtonX, kButtonY);
  const uint64_t firstRelease = scene.frameCount();
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_FALSE(collider->enabled());
  frames(4);
  tap(kButtonX, kButtonY);
  EXPECT_EQ(ups.size(), 1u) << "a quick second press is not taken";
  // Runs up to frame 54 after the release. The next press lands on frame 55, and 55 / 60 s is
  // about 0.92 s, just inside the 1 s wait.
  frames(static_cast<int>(firstRelease + 54 - scene.frameCount()));
  tap(kButtonX, kButtonY);  // pressed 0.92 s after the first release
  EXPECT_EQ(ups.size(), 1u);
  EXPECT_FALSE(collider->enabled());

  // The rejected tap used frames 55 and 56, so the difference brings the count to exactly 60. That
  // the collider is back on here also shows that the rejected tap did not restart the wait.
  frames(static_cast<int>(firstRelease + 60 - scene.frameCount()));
  EXPECT_TRUE(collider->enabled()) << "back on 1 s after the release";
  tap(kButtonX, kButtonY);
  EXPECT_EQ(ups.size(), 2u) << "a press after the wait is taken";
  EXPECT_FALSE(collider->enabled()) << "and locks again";
}

TEST_F(ButtonTest, OnceClickWithoutWaitStaysLockedUntilTheObjectIsEnabledAgain) {
  makeButton([](GameButton& b) { b.onceClick = true; });
  tap(kButtonX, kButtonY);
  // Three seconds pass without an unlock, because ButtonWait was not set and no timer runs.
  frames(180);
  tap(kButtonX, kButtonY);
  EXPECT_EQ(ups.size(), 1u);
  // The window closes and opens again.
  button.setActive(false);
  frames(1);
  button.setActive(true);
  frames(1);
  tap(kButtonX, kButtonY);
  EXPECT_EQ(ups.size(), 2u);
}

struct LockCase {
  const char* what;
  bool ownObject;  // the listener switches off the button itself, else only its parent
  bool lockedWhileOff;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.what; }

class ButtonLock : public ButtonTest, public ::testing::WithParamInterface<LockCase> {};

// The extra listener switches the button or its parent off from inside the mouse-up event. With
// the button itself off, the collider stays enabled; with only the parent off, it is locked as
// after any once-only click. Both end the same way: enabling again makes the button accept
// presses.
TEST_P(ButtonLock, ListenerThatSwitchesTheButtonOffDecidesTheLock) {
  const LockCase& c = GetParam();
  engine::GameObject window = scene.createObject("Window");
  GameButton& b = makeButton([](GameButton& g) { g.onceClick = true; });
  button.setParent(window);
  b.addEventListener(Event::EVENT_MOUSE_UP, listener, [&](const engine::Event&) {
    (c.ownObject ? button : window).setActive(false);
  });
  tap(kButtonX, kButtonY);
  EXPECT_EQ(collider->enabled(), !c.lockedWhileOff);
  (c.ownObject ? button : window).setActive(true);
  frames(1);
  tap(kButtonX, kButtonY);
  EXPECT_EQ(ups.size(), 2u) << "enabled again, it takes presses";
}

INSTANTIATE_TEST_SUITE_P(Listeners, ButtonLock,
                         ::testing::Values(LockCase{"ownObjectPreventsTheLock", true, false},
                                           LockCase{"parentLeavesTheLock", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The object goes away while its wait is still pending. The 90 frames after it give a leftover
// timer the chance to touch the destroyed button.
TEST_F(ButtonTest, DestroyedWhileLockedEndsQuietly) {
  makeButton([](GameButton& b) {
    b.onceClick = true;
    b.ButtonWait = true;
  });
  tap(kButtonX, kButtonY);
  button.destroy();
  frames(90);
  EXPECT_FALSE(button);
  EXPECT_EQ(ups.size(), 1u);
}

TEST_F(ButtonTest, WithoutLookDragingMovesAreNeverReported) {
  makeButton();
  press(kButtonX, kButtonY);
  move(300, 100);
  move(10, 10);
  release(10, 10);
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(ups.size(), 1u);
}

// Reported positions are world units: design (300, 100) becomes (0.6, 3) and (60, 700) becomes
// (-1.8, -3). SetDrag(false) silences the rest of the current press but does not cancel its click,
// and the next press turns reporting on again.
TEST_F(ButtonTest, LookDragingReportsThePointerInWorldUnitsUntilSetDragFalse) {
  GameButton& b = makeButton([](GameButton& g) { g.LookDraging = true; });
  move(300, 100);  // not pressed: nothing
  press(kButtonX, kButtonY);
  EXPECT_TRUE(b.Draging);
  move(300, 100);
  move(60, 700);
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_NEAR(drags[0].xx, 0.6f, 1e-5);
  EXPECT_NEAR(drags[0].yy, 3.0f, 1e-5);
  EXPECT_NEAR(drags[1].xx, -1.8f, 1e-5);
  EXPECT_NEAR(drags[1].yy, -3.0f, 1e-5);
  b.SetDrag(false);
  move(200, 200);
  EXPECT_EQ(drags.size(), 2u) << "the rest of this press is not reported";
  release(200, 200);
  EXPECT_EQ(ups.size(), 1u);
  press(kButtonX, kButtonY);
  move(240, 400);
  EXPECT_EQ(drags.size(), 3u) << "a new press reports again";
}

// Records when its gameplay hooks run.
class SpyMainPage : public MainPage {
 public:
  std::vector<uint64_t> steps;
  std::vector<std::string> input;
  void EnterFrameHandle() override { steps.push_back(scene().frameCount()); }
  void MouseDownHandle() override { input.emplace_back("down"); }
  void MouseDragHandle() override { input.emplace_back("drag"); }
  void MouseUpHandle() override { input.emplace_back("up"); }
};

// The catcher is 4.8 x 8 world units, the whole 480 x 800 page, and a child of the page that Init
// receives.
class MouseEventTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    page = &scene.createObject("MainPage").addComponent<SpyMainPage>();
    engine::GameObject catcher = scene.createObject("MouseEvent", page->gameObject());
    auto& area = catcher.addComponent<engine::Collider2D>();
    area.size = {4.8f, 8};
    mouse = &catcher.addComponent<MouseEvent>();
    mouse->Init(page->gameObject());
  }
  SpyMainPage* page = nullptr;
  MouseEvent* mouse = nullptr;
};

// One frame is about 0.0167 s, less than the 0.033 s delay, and two are 0.0333 s, just over it, so
// a step falls on every second frame. The pointer actions and the 40 frames make 45 in all, about
// 22 steps.
TEST_F(MouseEventTest, PageStepRunsAtMostEvery33MillisecondsEvenBeforeInputIsAllowed) {
  EXPECT_DOUBLE_EQ(mouse->DalayTime, 0.033);
  tap(100, 100);
  press(400, 700);
  move(50, 50);
  release(50, 50);
  frames(40);
  EXPECT_TRUE(page->input.empty()) << "nothing is forwarded before eventAble";
  ASSERT_GE(page->steps.size(), 20u);
  for (size_t i = 1; i < page->steps.size(); ++i) {
    EXPECT_EQ(page->steps[i] - page->steps[i - 1], 2u) << "frames 1/60 s apart: every second one";
  }
}

TEST_F(MouseEventTest, ForwardsPressDragAndReleaseOnlyWhileEventAble) {
  mouse->eventAble = true;
  press(100, 100);
  move(120, 300);
  move(400, 790);
  release(400, 790);
  EXPECT_EQ(page->input, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  press(100, 100);
  mouse->eventAble = false;  // the page pauses in the middle of a press
  move(120, 300);
  release(120, 300);
  // Four entries from the first press plus the "down" of the second. The drag and the release
  // after the pause add none, so a page can see a press without its release.
  EXPECT_EQ(page->input.size(), 5u);
}

}  // namespace
}  // namespace game::test
