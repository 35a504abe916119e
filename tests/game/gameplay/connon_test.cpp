/*
 * Drives the shooters the way a player does: pointer events go through the scene's router to the
 * page's press, drag and release handlers, and level ticks then fly, remove, hand over or refill
 * the balls. Two shooters share one level, and the tests read the results from the shooters, the
 * chains, the recorded points and the played clips. A tick has to come before a shot, because it
 * is the tick that puts a ball into an empty shooter. Many tests run several cases on one level,
 * so each round ends by putting the shooter, chain or coin back for the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "game/gameplay/Connon.h"
#include "game/base/Utility.h"
#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

using Action = engine::PointerRouter::Action;

// Stands in for the coin: a sprite that records the animations it is asked to play.
class CoinSpy : public BaseSprite {
 public:
  std::string_view className() const override { return "CoinSpy"; }
  std::vector<std::string> played;
  bool Answer(std::string_view name, const engine::Params& params) override {
    // Other calls keep the sprite's normal answers, so the level can treat the spy like any coin.
    if (name != "gotoAndPlay") return BaseSprite::Answer(name, params);
    // A call without parameters is still recorded, as an empty text, so the length of the list
    // equals the number of calls.
    played.push_back(params ? params->getText("Frame") : std::string());
    return true;
  }
};

// Two shooters on a 480 x 800 window where one pixel is one design unit: A (number 0, active)
// at (120, 600) and B at (360, 600), both pointing up. On the straight test path, waypoint w
// lies at x = w + 1, y = 400.
class ConnonTest : public ChainTest {
 protected:
  // The base set-up has to run first, as it builds the page and the level. Freezing keeps balls
  // from entering or rolling, so waypoints in the tests stay as laid out. The camera makes pointer
  // pixels equal design units. A is added before B, which gives A index 0 and B index 1.
  void SetUp() override {
    ChainTest::SetUp();
    freeze();
    designCamera();
    A = AddCannon(level(), 120, 600, 0);
    B = AddCannon(level(), 360, 600, 0);
    SwitchToCannon(level(), 0);
    // Far above the 400 points a coin brings, so the tests set the end-of-level flags themselves.
    level().stopScore = 100000;
    frames(1);
  }

  // The event has to pass through a frame before the handler is called, so that the handler sees
  // the new pointer position.
  void press(float x, float y) {
    pointer(Action::Down, x, y);
    MouseDownHandle(*page);
  }
  void move(float x, float y) {
    pointer(Action::Move, x, y);
    MouseDragHandle(*page);
  }
  void release(float x, float y) {
    pointer(Action::Up, x, y);
    MouseUpHandle(*page);
  }
  // Queues one event and steps one frame. Each event gets its own frame, so a press and a release
  // are never taken up together.
  void pointer(Action a, float x, float y) {
    scene.pointer().push(a, {x, y});
    frames(1);
  }

  // One gameplay tick of the level, then the two frames that lie between ticks.
  void levelTick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level().EnterFrame();
      frames(2);
    }
  }

  // Fires the active shooter, then puts its shot at (x, y) heading `angle`.
  engine::Ref<Ball> launch(float x, float y, float angle, int color = 3) {
    // Fires by a real press and release at (240, 300), which lies below the header band and
    // outside both touch boxes. Only then are position, colour and angle overwritten, because
    // firing replaces the held ball with a new one. The flight follows `angle`, not the shooter's
    // rotation. No tick runs after the overwrite, so the caller's next tick is the first to test
    // the shot at (x, y).
    Connon& c = *level().activeCannon;
    if (!c.ball) levelTick();
    press(240, 300);
    release(240, 300);
    EXPECT_TRUE(c.Out);
    c.ball->SetDesignPosition(x, y);
    c.ball->ballColor(color);
    c.angle = angle;
    return c.ball;
  }

  // The level looks for the coin through its own handle, so creating the object alone would not
  // make it a target.
  CoinSpy& placeCoin(float x, float y) {
    engine::GameObject coin = scene.createObject("Coin", page->coin_l_mc);
    auto& spy = coin.addComponent<CoinSpy>();
    spy.SetDesignPosition(x, y);
    level().coin = coin;
    return spy;
  }

  // These handles turn false once the object is gone, which the tests use to see whether a ball or
  // shooter was disposed of.
  engine::Ref<Connon> A, B;
};

// A press at 60 never starts aiming, so its release at 300 fires nothing either. A release at 60
// after a good press ends the aiming without a shot. At 61 both are accepted.
TEST_F(ConnonTest, HeaderBandRefusesPressesAndReleasesAtSixtyAndBelow) {
  struct Case {
    float pressY, releaseY;
    bool aiming, fired;
  };
  const Case cases[] = {{60, 300, false, false}, {61, 300, true, true}, {300, 60, true, false}, {300, 61, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE("press y " + std::to_string(k.pressY) + ", release y " + std::to_string(k.releaseY));
    // Makes the tick refill the shooter, whatever the previous case left behind.
    A->Out = false;
    levelTick();
    device().clear();
    press(240, k.pressY);
    EXPECT_EQ(page->MouseDown, k.aiming);
    release(240, k.releaseY);
    EXPECT_FALSE(page->MouseDown);
    EXPECT_EQ(A->Out, k.fired);
    EXPECT_EQ(plays(sound->ShootClip), k.fired ? 1 : 0);
    // A fired shot would fly on into the next case, and a held ball would hide whether the refill
    // works.
    if (A->ball) A->ball->Dispose();
    A->ball.reset();
    frames(1);
  }
}

TEST_F(ConnonTest, PressOnAnInactiveShooterSwitchesToItWithoutAiming) {
  levelTick();
  ASSERT_TRUE(A->ActiveIndexObj.activeSelf());
  ASSERT_FALSE(B->ActiveIndexObj.activeSelf());

  // (340, 580) is 20 left of and 20 above B's centre. The press is used up by the switch, so the
  // release that follows finds no aiming in progress and fires nothing.
  press(340, 580);  // inside B's touch box, 35 around its centre
  EXPECT_FALSE(page->MouseDown);
  EXPECT_EQ(level().activeCannonIndex, 1);
  EXPECT_TRUE(level().activeCannon == B);
  EXPECT_TRUE(B->Active());
  EXPECT_FALSE(A->Active());
  EXPECT_TRUE(B->ActiveIndexObj.activeSelf());
  EXPECT_FALSE(A->ActiveIndexObj.activeSelf());

  release(340, 580);
  EXPECT_FALSE(A->Out);
  EXPECT_FALSE(B->Out);
  EXPECT_EQ(plays(sound->ShootClip), 0);

  // The touch box is open: its edge does not switch.
  press(85, 600);
  // x = 85 is 120 - 35, exactly on A's edge. The press therefore counts as ordinary aiming for B,
  // which stays active.
  EXPECT_TRUE(level().activeCannon == B);
  EXPECT_TRUE(page->MouseDown);
}

// The release point is B's centre. Since the refused release leaves MouseDown set, the player can
// move on and release elsewhere, and that second release fires A.
TEST_F(ConnonTest, ReleaseOverAnInactiveShooterFiresNothingAndKeepsAiming) {
  levelTick();
  press(240, 300);
  release(360, 600);
  EXPECT_TRUE(page->MouseDown);
  EXPECT_FALSE(A->Out);
  EXPECT_TRUE(level().activeCannon == A) << "a release does not switch";
  release(240, 300);
  EXPECT_FALSE(page->MouseDown);
  EXPECT_TRUE(A->Out);
}

// A release without a drag fires towards the release point; the shot then flies 25 units a
// tick along that direction.
TEST_F(ConnonTest, ShotFliesTwentyFiveUnitsATickTowardsTheReleasePoint) {
  // The targets lie above, right, upper right, left and below A, all outside B's touch box, where
  // a release would be refused.
  const engine::Vec2 targets[] = {{120, 200}, {470, 600}, {300, 420}, {20, 500}, {200, 790}};
  for (const engine::Vec2 t : targets) {
    SCOPED_TRACE("release at " + std::to_string(t.x) + ", " + std::to_string(t.y));
    levelTick();
    ASSERT_TRUE(A->ball);
    ASSERT_FALSE(A->Out);
    // Keeps a handle on the held ball, because firing puts a different ball of the same colour
    // into `A->ball`, on the flying layer instead of the shooter layer.
    const engine::Ref<Ball> held = A->ball;
    const int color = held->ballColor();
    device().clear();

    press(t.x, t.y);
    release(t.x, t.y);
    const float expected = Utility::GetAngle(120, 600, t.x, t.y);
    ASSERT_TRUE(A->Out);
    EXPECT_EQ(plays(sound->ShootClip), 1);
    EXPECT_NEAR(A->angle, expected, 1e-3);
    EXPECT_NEAR(A->rotation(), expected, 1e-3);
    const engine::Ref<Ball> shot = A->ball;
    EXPECT_FALSE(shot == held);
    EXPECT_EQ(shot->ballColor(), color);
    EXPECT_EQ(shot->gameObject().parent(), page->ball_l_mc);
    EXPECT_FLOAT_EQ(shot->rotation(), 0);
    EXPECT_FLOAT_EQ(shot->waypoint, 1);
    frames(1);
    EXPECT_FALSE(held) << "the held ball is disposed of";

    // Angle 0 points up and grows clockwise while y grows downwards, so the direction is (sin,
    // -cos). For the target (470, 600) the angle is 90, and after two ticks the shot is at (170,
    // 600).
    const float r = expected * engine::kPi / 180;
    for (int k = 1; k <= 3; ++k) {
      levelTick();
      ASSERT_TRUE(shot);
      EXPECT_NEAR(shot->x(), 120 + 25 * k * std::sin(r), 1e-2) << "tick " << k;
      EXPECT_NEAR(shot->y(), 600 - 25 * k * std::cos(r), 1e-2) << "tick " << k;
    }
    // The shot is still on the screen after three ticks. It is removed by hand and the shooter
    // turned back to 0, so that the next target starts from the same state.
    shot->Dispose();
    A->ball.reset();
    A->Out = false;
    A->rotation(0);
    frames(1);
  }
}

TEST_F(ConnonTest, DragTurnsTheActiveShooterUntilTheLevelIsLost) {
  levelTick();
  // A drag turns the shooter only while MouseDown is set.
  move(400, 300);
  EXPECT_FLOAT_EQ(A->rotation(), 0) << "no press, no aim";

  press(240, 300);
  move(400, 300);
  const float aim = Utility::GetAngle(120, 600, 400, 300);
  EXPECT_FLOAT_EQ(A->rotation(), aim);
  EXPECT_FLOAT_EQ(B->rotation(), 0);
  // Turning the shooter does not turn the ball by itself; the next level tick copies the rotation
  // over.
  levelTick();
  EXPECT_FLOAT_EQ(A->ball->rotation(), aim) << "the held ball follows its shooter";

  // The loss comes while aiming is in progress: the drag no longer turns the shooter, yet the
  // release still clears MouseDown.
  level().loseLevel = true;
  move(20, 300);
  EXPECT_FLOAT_EQ(A->rotation(), aim);
  release(20, 300);
  EXPECT_FALSE(A->Out) << "a lost level fires nothing";
  EXPECT_FALSE(page->MouseDown);
}

// The centre has no direction.
TEST_F(ConnonTest, ReleaseOnTheShootersOwnCentreFiresAlongItsCurrentAim) {
  A->init(page.get(), 240, 600, 0);  // a centre that the window maps exactly
  levelTick();
  press(240, 300);
  move(420, 600);  // straight to the right
  // Start and target are equal here, for which GetAngle yields NaN. The shot has to use the 90
  // degrees left by the drag instead, and so moves from x = 240 to 265 on the next tick.
  release(240, 600);
  ASSERT_TRUE(A->Out);
  EXPECT_FLOAT_EQ(A->angle, 90);
  EXPECT_FLOAT_EQ(A->rotation(), 90);
  levelTick();
  EXPECT_NEAR(A->ball->x(), 265, 1e-3);
  EXPECT_NEAR(A->ball->y(), 600, 1e-3);
}

// The shot is tested at its position before it moves; the open rectangle 0 < x < 480,
// 0 < y < 800 keeps it.
TEST_F(ConnonTest, ShotOnOrOutsideTheEdgeOfTheOpenRectangleIsRemovedAndRefilledOnTheSameTick) {
  struct Case {
    float x, y, angle;
    bool removed;
  };
  // Each edge is tried exactly on the line and a tenth inside it. At x = 479.9 heading right the
  // shot is kept for this tick, although the move takes it to 504.9.
  const Case cases[] = {
      {480, 300, 90, true},   {479.9f, 300, 90, false}, {0, 300, 270, true},   {0.1f, 300, 270, false},
      {240, 0, 0, true},      {240, 0.1f, 0, false},    {240, 800, 180, true}, {240, 799.9f, 180, false},
      {500, -10, 45, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("shot at " + std::to_string(k.x) + ", " + std::to_string(k.y));
    const engine::Ref<Ball> shot = launch(k.x, k.y, k.angle);
    // A shot that leaves the screen resets the chain bonus to 0; one still in flight leaves it at
    // 3.
    level().chainBonus = 3;
    levelTick();
    if (k.removed) {
      EXPECT_FALSE(shot);
      ASSERT_TRUE(A->ball) << "refilled on the same tick";
      EXPECT_FALSE(A->Out);
      EXPECT_EQ(A->ball->gameObject().parent(), page->cannon_ball_l_mc);
      EXPECT_EQ(level().chainBonus, 0);
    } else {
      ASSERT_TRUE(shot);
      EXPECT_TRUE(A->Out);
      EXPECT_TRUE(A->ball == shot);
      const float r = k.angle * engine::kPi / 180;
      EXPECT_NEAR(shot->x(), k.x + 25 * std::sin(r), 1e-3);
      EXPECT_NEAR(shot->y(), k.y - 25 * std::cos(r), 1e-3);
      EXPECT_EQ(level().chainBonus, 3);
      // This shot now lies beyond the edge or close to it, so it is cleared away before another
      // tick can touch it.
      shot->Dispose();
      A->ball.reset();
      A->Out = false;
      frames(1);
    }
  }
}

TEST_F(ConnonTest, ShotWithinBallSizeOfTheCoinHitsItForFourHundredPoints) {
  struct Case {
    float distance;
    int ticksToHit;
  };
  // 36 is a hit at once; 36.5 flies 25 nearer first.
  const Case cases[] = {{36, 1}, {36.5f, 2}, {0, 1}};
  // For 36.5 the shot starts at y = 336.5. The first tick finds no hit and moves it to 311.5, and
  // the second finds it 11.5 from the coin.
  for (const Case& k : cases) {
    SCOPED_TRACE("distance " + std::to_string(k.distance));
    CoinSpy& coin = placeCoin(240, 300);
    const engine::Ref<Ball> shot = launch(240, 300 + k.distance, 0);
    // Points add up over the cases, so only the difference is compared.
    const int pointsBefore = level().levelPoints;
    page->shown.clear();
    device().clear();
    // With one tick to the hit this runs no tick at all, and the check below merely confirms that
    // launching did not touch the coin.
    levelTick(k.ticksToHit - 1);
    EXPECT_TRUE(coin.played.empty());
    levelTick();
    EXPECT_EQ(coin.played, std::vector<std::string>{"hitCoin"});
    EXPECT_FALSE(shot);
    // Unlike a shot lost at the edge, a coin hit leaves the shooter empty for the rest of the
    // tick.
    EXPECT_FALSE(A->ball) << "refilled only on the next tick";
    EXPECT_FALSE(A->Out);
    EXPECT_EQ(level().levelPoints - pointsBefore, 400);
    EXPECT_EQ(page->score, level().gamePoints);
    ASSERT_EQ(page->shown.size(), 1u);
    EXPECT_FLOAT_EQ(page->shown[0].x, 240);
    EXPECT_FLOAT_EQ(page->shown[0].y, 300);
    EXPECT_EQ(page->shown[0].score, 400);
    EXPECT_EQ(page->shown[0].label, "Coin");
    EXPECT_EQ(page->shown[0].number, -1);
    EXPECT_EQ(plays(sound->CoinClip), 1);
    EXPECT_EQ(plays(sound->HitedClip), 0) << "the hit sound is for balls";
    EXPECT_TRUE(scene.findObject("Explosion")) << "the shot pops";
    levelTick();
    EXPECT_TRUE(A->ball);
    EXPECT_FALSE(A->Out);
    // The level's handle is cleared together with the object, so the next case starts with a
    // single fresh coin.
    coin.gameObject().destroy();
    level().coin = {};
    frames(1);
  }
}

// Balls at waypoints 300, 264, 228 sit at x = 301, 265, 229 on y = 400; the shot comes up
// from y = 430.
TEST_F(ConnonTest, ShotTouchingAChainBallIsHandedToTheChainOnTheNearerSide) {
  // With x = 270, ball 1 at x = 265 is about 30.4 away and ball 0 at 301 about 43.1, so ball 1 is
  // hit; 270 lies ahead of 265, which gives the front side. With x = 283 balls 0 and 1 are both
  // about 35 away, and the lower index wins.
  struct Case {
    float x;
    int hitIndex;
    bool closeToFront;
    std::vector<int> colorsAfter;
  };
  const Case cases[] = {
      {270, 1, true, {0, 3, 1, 2}},
      {260, 1, false, {0, 1, 3, 2}},
      {283, 0, false, {0, 3, 1, 2}},  // touches the first two: the front-most takes it
      {320, 0, true, {3, 0, 1, 2}},
      {215, 2, false, {0, 1, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("shot at x " + std::to_string(k.x));
    // The last case left its shot in the chain, so each case builds a new one.
    level().ballLines.clear();
    BallLine& line = straightLine(1000);
    fill(line, {{0, 300}, {1, 264}, {2, 228}});
    tick();
    const engine::Ref<Ball> shot = launch(k.x, 430, 0);
    device().clear();
    CannonsEnterFrame(level());  // the shooters' part of the tick alone
    ASSERT_TRUE(shot);
    EXPECT_FALSE(A->ball);
    EXPECT_FALSE(A->Out);
    ASSERT_EQ(line.pushBalls.size(), 1u);
    // The very same ball changes hands: the chain queues it and the shooter lets go of it without
    // disposing of it.
    EXPECT_TRUE(line.pushBalls[0].ball == shot);
    EXPECT_EQ(line.pushBalls[0].hitIndex, k.hitIndex);
    EXPECT_FLOAT_EQ(line.pushBalls[0].lastDistance, -1);
    EXPECT_EQ(shot->closeToFront, k.closeToFront);
    // The shot takes over the waypoint of the ball it hit, for example 228 for index 2, while its
    // place on the screen stays unchanged until the chain moves it.
    EXPECT_FLOAT_EQ(shot->waypoint, 300 - 36.0f * static_cast<float>(k.hitIndex));
    EXPECT_FLOAT_EQ(shot->rotation(), 0);
    EXPECT_FLOAT_EQ(shot->x(), k.x) << "a caught shot does not move";
    EXPECT_FLOAT_EQ(shot->y(), 430);
    EXPECT_EQ(plays(sound->HitedClip), 1);

    tick();  // the chains' part of that tick
    levelTick(15);
    EXPECT_TRUE(line.pushBalls.empty());
    // The four colours all differ, so the order shows exactly where the shot went in.
    EXPECT_EQ(colors(line), k.colorsAfter);
    EXPECT_TRUE(A->ball) << "refilled after the hand-over";
    if (A->ball) A->ball->Dispose();
    A->ball.reset();
    frames(1);
  }
}

TEST_F(ConnonTest, FirstChainInLevelOrderTakesAShotThatTouchesTwo) {
  BallLine& first = makeLine({"0,380", "1001,380"});
  BallLine& second = makeLine({"0,440", "1001,440"});
  fill(first, {{0, 300}});
  fill(second, {{1, 300}});
  tick();
  launch(301, 410, 0);  // 30 from both
  // The chain's order in the level decides, as the distances are equal. One tick does not finish
  // the insertion, so the shot can still be found in the queue.
  levelTick();
  EXPECT_EQ(first.pushBalls.size(), 1u);
  EXPECT_TRUE(second.pushBalls.empty());
}

// A real shot fired across a chain of touching balls is caught: 25 units a tick cannot jump a
// hit distance of 36.
TEST_F(ConnonTest, FiredShotCannotPassThroughTheChain) {
  // The shots cross y = 400 between x = 80 and x = 208, well inside the chain, which reaches from
  // x = 41 to 401.
  const float releaseX[] = {20, 120, 200, 280, 340};
  for (const float rx : releaseX) {
    SCOPED_TRACE("release x " + std::to_string(rx));
    level().ballLines.clear();
    BallLine& line = straightLine(1000);
    fill(line, {{0, 400}, {1, 364}, {0, 328}, {1, 292}, {0, 256}, {1, 220}, {0, 184}, {1, 148}, {0, 112},
                {1, 76}, {0, 40}});
    tick();
    levelTick();
    // Colour 3 does not occur in this chain, so the shot cannot match a neighbour and the final
    // count must be 11 + 1.
    A->ball->ballColor(3);
    press(rx, 100);
    release(rx, 100);
    ASSERT_TRUE(A->Out);
    // Twelve ticks cover 300 units. The most slanted shot needs about 218 to reach the chain's
    // line, so a shot that slipped through would show up beyond it.
    for (int i = 0; i < 12 && A->Out; ++i) {
      levelTick();
      if (A->ball) {
        EXPECT_GT(A->ball->y(), 364) << "still in flight beyond the chain";
      }
    }
    // The shot counts once, whether it is still queued or already one of the chain's balls.
    EXPECT_EQ(line.pushBalls.size() + static_cast<size_t>(line.count() - 11), 1u);
    levelTick(15);
    EXPECT_EQ(line.count(), 12);
    A->rotation(0);
  }
}

TEST_F(ConnonTest, RefillsDrawColoursInShooterNumberOrderAndStopAtTheEnd) {
  level().numBallColors = 5;
  engine::random().seed(77);
  levelTick();
  ASSERT_TRUE(A->ball && B->ball);
  // Seeding again replays the draws of the first refill. Shooter A must have drawn before B, each
  // with one draw from 1 to 5 lowered by one, giving colours 0 to 4.
  engine::random().seed(77);
  const int first = Utility::randRange(1, 5) - 1;
  const int second = Utility::randRange(1, 5) - 1;
  EXPECT_EQ(A->ball->ballColor(), first);
  EXPECT_EQ(B->ball->ballColor(), second);
  EXPECT_EQ(A->ball->gameObject().parent(), page->cannon_ball_l_mc);
  EXPECT_FLOAT_EQ(A->ball->x(), 120);
  EXPECT_FLOAT_EQ(A->ball->y(), 600);
  EXPECT_FLOAT_EQ(A->ball->waypoint, 1);

  struct Case {
    const char* name;
    bool Level::*flag;
  };
  const Case cases[] = {{"lost", &Level::loseLevel}, {"won", &Level::youWin},
                        {"bonus begun", &Level::endLevelAnimationCalled}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    launch(600, 300, 90);  // off the screen: removed on the next tick
    level().*(k.flag) = true;
    // The first tick removes the shot, and the second shows that the refill stays blocked.
    levelTick(2);
    EXPECT_FALSE(A->ball) << "stands empty";
    EXPECT_FALSE(A->Out);
    // With the flag cleared, the next `launch` can refill the shooter again.
    level().*(k.flag) = false;
  }
}

// Red is colour 1: it has left the chains after the target score.
TEST_F(ConnonTest, AfterTheTargetVanishedColoursAreExchangedInShootersAndInFlight) {
  // Colour 2 is the only one left in the chain, so every exchange must end in 2. The shot flies
  // upwards from y = 300, away from the chain at y = 400, and cannot be caught meanwhile.
  BallLine& line = straightLine(1000);
  fill(line, {{2, 300}, {2, 264}});
  tick();
  levelTick();
  B->ball->ballColor(1);
  const engine::Ref<Ball> shot = launch(240, 300, 0, 1);
  const engine::Ref<Ball> held = B->ball;

  levelTick();
  EXPECT_TRUE(shot) << "before the target nothing is exchanged";
  EXPECT_EQ(B->ball->ballColor(), 1);

  level().reachedScoreStop = true;
  levelTick();
  EXPECT_FALSE(shot);
  EXPECT_FALSE(held);
  // The shot in flight is not recoloured: it is removed, and A holds a new ball as if it had not
  // fired.
  for (Connon* c : {A.get(), B.get()}) {
    ASSERT_TRUE(c->ball);
    EXPECT_FALSE(c->Out);
    EXPECT_EQ(c->ball->ballColor(), 2);
    EXPECT_EQ(c->ball->gameObject().parent(), page->cannon_ball_l_mc);
  }
}

TEST_F(ConnonTest, WithEveryChainEmptyAfterTheTargetShootersGetColourZeroThenStandEmpty) {
  level().numBallColors = 6;
  engine::random().seed(5);
  levelTick();
  // With no chain in the level no colour remains to choose from, so 4 and 5 both have to be
  // replaced by 0. The same tick finds the level cleared, and from the next tick on the shooters
  // are emptied.
  A->ball->ballColor(4);
  B->ball->ballColor(5);
  level().reachedScoreStop = true;
  levelTick();
  ASSERT_TRUE(A->ball && B->ball);
  EXPECT_EQ(A->ball->ballColor(), 0);
  EXPECT_EQ(B->ball->ballColor(), 0);

  EXPECT_TRUE(level().endLevelAnimationCalled) << "the cleared level has begun its bonus";
  levelTick();
  EXPECT_FALSE(A->ball);
  EXPECT_FALSE(B->ball);
}

TEST_F(ConnonTest, DisposeTakesTheIndicatorAndTheHeldBallAlong) {
  levelTick();
  // The handles are copied first, because A's members cannot be read once A is gone.
  const engine::GameObject indicator = A->ActiveIndexObj;
  const engine::Ref<Ball> held = A->ball;
  EXPECT_EQ(indicator.parent(), page->activeCannonIndicator_l_mc);
  EXPECT_EQ(A->gameObject().parent(), page->cannon_l_mc);
  A->Dispose();
  frames(1);
  EXPECT_FALSE(A);
  EXPECT_FALSE(indicator);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace game::test
