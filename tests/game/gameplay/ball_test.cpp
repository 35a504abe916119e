/*
 * Checks how a ball swaps its colour visual, how its pop runs down and reports to the level, which
 * power ball types get a visual, and how MyArray stores values. The ball tests build on the chain
 * fixture but step the scene with frames and tick no chain themselves, so what they see comes from
 * the scene's own stepping.
 */
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/gameplay/MyArray.h"
#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

class BallTest : public ChainTest {};

TEST_F(BallTest, InvalidColoursLeaveTheVisualAlone) {
  engine::Ref<Ball> ball = page->AddBall(2);
  EXPECT_EQ(ball->ballColor(), -1);
  EXPECT_FALSE(ball->bg);
  ball->ballColor(0);
  ASSERT_TRUE(ball->bg);
  EXPECT_EQ(ball->bg.parent(), ball->gameObject());
  // Kept to compare identity now and to see the destruction later, which shows after a frame step.
  const engine::GameObject first = ball->bg;
  // 8 and -1 are out of range and 0 is the colour already set; none of them may rebuild the
  // visual.
  for (int value : {8, -1, 0}) {
    ball->ballColor(value);
    EXPECT_EQ(ball->ballColor(), 0) << value;
    EXPECT_EQ(ball->bg, first) << value;
  }
  ball->ballColor(3);
  EXPECT_EQ(ball->ballColor(), 3);
  EXPECT_NE(ball->bg, first);
  frames(1);
  EXPECT_FALSE(first) << "the old visual is destroyed";
}

TEST_F(BallTest, PopRunsSixCallbacksThenHandsItsFieldsToTheLevel) {
  BallLine& line = straightLine(400);
  fill(line, {{2, 200}, {2, 100}});  // 100 apart: a gap CheckSnap will queue
  engine::Ref<Ball> ball = shot(1, 120, 300);
  ball->snapMe = true;
  ball->ballLineIndex = 0;
  ball->newPoints = 60;
  ball->pointsDisplay = "Combo";
  ball->comboNum = 2;
  engine::Ref<PowerBall> power = page->AddPower();
  power->init("BoomBall");
  power->gameObject().setParent(ball->gameObject());
  ball->powerUp = power;

  ball->gotoAndStop2("pop");
  EXPECT_EQ(ball->_currentframe, 50);
  frames(1);
  EXPECT_FALSE(ball->bg) << "the colour visual goes at once";
  EXPECT_TRUE(scene.findObject("Explosion")) << "an explosion is shown";

  // Anchored on the first frame, then called on every second frame: the sixth call is on frame 13.
  frames(11);
  // Frame 1 is the anchor, so after 12 frames the calls on frames 3, 5, 7, 9 and 11 have run, and
  // the points are still held back.
  EXPECT_EQ(ball->enter_time, 5);
  EXPECT_TRUE(power) << "the power ball stays until the pop ends";
  EXPECT_EQ(level().levelPoints, 0);
  frames(1);
  EXPECT_EQ(level().levelPoints, 60);
  EXPECT_EQ(page->score, 60);
  ASSERT_EQ(page->shown.size(), 1u);
  EXPECT_FLOAT_EQ(page->shown[0].x, 120);
  EXPECT_FLOAT_EQ(page->shown[0].y, 300);
  EXPECT_EQ(page->shown[0].label, "Combo");
  EXPECT_EQ(page->shown[0].number, 2);
  ASSERT_EQ(line.snapBalls.size(), 1u) << "snapMe makes its chain look for gaps";
  // The ball outlives its sixth call by one frame; the power ball is its child and goes with it.
  frames(1);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(power);
}

TEST_F(BallTest, PopWithoutPointsOrSnapDoesNotCallTheLevel) {
  BallLine& line = straightLine(400);
  // The same gap as in the test above, so an empty snapBalls shows that a pop without snapMe
  // starts no search.
  fill(line, {{2, 200}, {2, 100}});
  engine::Ref<Ball> ball = shot(1, 120, 300);
  ball->gotoAndStop2("pop");
  frames(14);
  EXPECT_FALSE(ball);
  EXPECT_TRUE(page->shown.empty());
  EXPECT_EQ(level().levelPoints, 0);
  EXPECT_TRUE(line.snapBalls.empty());
}

TEST_F(BallTest, PowerBallVisualFollowsItsType) {
  struct Case {
    const char* type;
    bool visual;
  };
  // An unknown type name is still stored in Type, but it gets no visual.
  for (const Case& c : {Case{"BackwardsBall", true}, Case{"BoomBall", true}, Case{"SlowDownBall", true},
                        Case{"Sideways", false}}) {
    engine::Ref<PowerBall> power = page->AddPower();
    power->init(c.type);
    EXPECT_EQ(power->Type, c.type);
    EXPECT_EQ(static_cast<bool>(power->bg), c.visual) << c.type;
  }
}

TEST(MyArrayTest, KeepsDuplicatesInOrder) {
  MyArray a;
  for (int v : {3, 1, 3}) a.Add(v);
  EXPECT_EQ(a.Count(), 3);
  EXPECT_TRUE(a.Contains(1));
  EXPECT_FALSE(a.Contains(2));
  EXPECT_EQ(a.Get(2), 3);
}

}  // namespace
}  // namespace game::test
