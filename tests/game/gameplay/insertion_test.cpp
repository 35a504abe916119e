/*
 * Checks how a queued shot joins a chain of balls and how a gap between two balls of one colour
 * closes. The fixture builds one straight, frozen chain. A test fills it front first, queues a
 * shot with aim or a closing gap with CheckSnap, then runs ticks that work through pushBalls or
 * snapBalls. Results are read back as colours and waypoints, where touching balls lie 36 apart.
 */
#include <gtest/gtest.h>

#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

// On the straight test path, waypoint w lies at x = w + 1, y = 400.
class InsertionTest : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    line = &straightLine(1000);
    freeze();
  }
  // The entry starts with lastDistance at -1, so a value still at -1 after a tick shows that the
  // tick did not advance this shot.
  void aim(engine::Ref<Ball> b, int hitIndex, bool front) {
    b->closeToFront = front;
    line->pushBalls.push_back({b, hitIndex, -1});
  }
  BallLine* line = nullptr;
};

TEST_F(InsertionTest, ShotOnTheFrontSideOfTheFrontBallGoesInAtIndexZeroWithoutPushing) {
  fill(*line, {{0, 300}, {1, 264}});
  engine::Ref<Ball> s = shot(2, 350, 400);
  aim(s, 0, true);
  // The shot starts at x = 350, 13 units past the place of waypoint 336 (x = 337), so two ticks
  // must leave the chain untouched and the third inserts it.
  tick(2);
  EXPECT_EQ(line->count(), 2) << "still on its way";
  tick();
  EXPECT_EQ(colors(*line), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(waypoints(*line), (std::vector<float>{336, 300, 264}));
  EXPECT_TRUE(line->pushBalls.empty());
  EXPECT_EQ(line->combo, 0) << "set to 1 by the push, cleared by the failed match";
}

TEST_F(InsertionTest, ShotOnTheRearSideOfTheRearBallGoesInAtTheEndWithoutPushing) {
  fill(*line, {{0, 300}, {1, 264}});
  engine::Ref<Ball> s = shot(2, 242, 400);  // within 5 of the point 21 behind the hit ball
  aim(s, 1, false);
  tick();
  EXPECT_EQ(colors(*line), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(waypoints(*line), (std::vector<float>{300, 264, 228}));
}

TEST_F(InsertionTest, ShotInFrontOfAMiddleBallPushesTheBallsAheadToMakeRoom) {
  fill(*line, {{0, 300}, {1, 264}, {2, 228}});
  engine::Ref<Ball> s = shot(3, 301, 370);
  aim(s, 1, true);
  tick();
  EXPECT_FLOAT_EQ(line->at(0).waypoint, 306) << "the ball ahead moves 6 a tick";
  EXPECT_FLOAT_EQ(line->at(0).speed, 6);
  // Ball 0 needs six ticks to go from 300 to 336 at 6 a tick. The further ticks let the shot
  // settle and show that the push stops once there is room.
  tick(12);
  EXPECT_EQ(colors(*line), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(waypoints(*line), (std::vector<float>{336, 300, 264, 228}));
  EXPECT_FLOAT_EQ(s->alpha(), 1);
}

TEST_F(InsertionTest, ShotBehindAMiddleBallPushesTheHitBallAndEverythingAhead) {
  fill(*line, {{0, 300}, {1, 264}, {2, 228}});
  engine::Ref<Ball> s = shot(3, 244, 430);
  aim(s, 1, false);
  tick();
  EXPECT_EQ(waypoints(*line), (std::vector<float>{306, 270, 228}));
  tick(12);
  EXPECT_EQ(colors(*line), (std::vector<int>{0, 1, 3, 2}));
  const auto w = waypoints(*line);
  EXPECT_FLOAT_EQ(w[1] - w[2], 36);
  // Only a lower bound: the shot must sit exactly 36 behind the hit ball, while the ball behind it
  // may be left with a small gap but no overlap.
  EXPECT_GE(w[2] - w[3], 36);
}

TEST_F(InsertionTest, SecondShotWaitsForTheNextTickWhenTheFirstIsInserted) {
  fill(*line, {{0, 300}, {1, 264}});
  // Queue order matters here: the entry pushed first is inserted on the first tick, and that ends
  // the work on pushBalls for the tick.
  aim(shot(2, 337, 400), 0, true);
  aim(shot(3, 244, 400), 1, false);
  tick();
  EXPECT_EQ(line->count(), 3);
  ASSERT_EQ(line->pushBalls.size(), 1u);
  EXPECT_FLOAT_EQ(line->pushBalls[0].lastDistance, -1) << "not advanced on that tick";
  tick(12);
  EXPECT_EQ(line->count(), 4);
  EXPECT_TRUE(line->pushBalls.empty());
}

TEST_F(InsertionTest, SnapIsQueuedForSameColoursMoreThan37Apart) {
  struct Case {
    float gap;
    int rearColor;
    size_t queued;
  };
  // The limit is strict: a gap of 38 queues a snap, 37 does not, and a gap of 100 between
  // different colours does not either.
  for (const Case& c : {Case{38, 0, 1}, Case{37, 0, 0}, Case{100, 1, 0}}) {
    line->balls.clear();
    line->snapBalls.clear();
    fill(*line, {{0, 300}, {c.rearColor, 300 - c.gap}});
    line->CheckSnap();
    EXPECT_EQ(line->snapBalls.size(), c.queued) << c.gap;
  }
  line->balls.clear();
  line->snapBalls.clear();
  // Front segment of three, gap, segment of two: one entry from the segment's front ball.
  fill(*line, {{1, 400}, {2, 364}, {0, 328}, {0, 200}, {3, 164}});
  // The colours compared are those on either side of the gap, balls 2 and 3, yet the entry names
  // ball 0 because the whole front segment has to move.
  line->CheckSnap();
  ASSERT_EQ(line->snapBalls.size(), 1u);
  EXPECT_EQ(line->snapBalls[0].frontIndex, 0);
  EXPECT_EQ(line->snapBalls[0].behindIndex, 3);
  // One spacing ahead of the ball behind the gap: 200 + 36.
  EXPECT_FLOAT_EQ(line->snapBalls[0].targetWaypoint, 236);
}

TEST_F(InsertionTest, ComboPullsTheSnapTargetFurtherBack) {
  struct Case {
    int combo;
    float front;  // where the closing segment stops
  };
  // Target 236; with combo 3 it lies 72 further back. The segment moves back 15 a tick.
  for (const Case& c : {Case{1, 235}, Case{3, 160}}) {
    line->balls.clear();
    line->snapBalls.clear();
    fill(*line, {{0, 400}, {0, 200}});
    line->CheckSnap();
    // Set after CheckSnap has queued the entry, so the extra distance has to come from the combo
    // as it stands while the gap closes.
    line->combo = c.combo;
    while (!line->snapBalls.empty()) tick();
    // The segment stops on the first step at or past its target: 400 - 11 * 15 = 235 for target
    // 236, and 400 - 16 * 15 = 160 for target 164.
    EXPECT_FLOAT_EQ(line->at(0).waypoint, c.front) << c.combo;
    EXPECT_FLOAT_EQ(line->at(0).speed, 0);
    EXPECT_EQ(line->combo, 0) << "two balls make no run";
  }
}

TEST_F(InsertionTest, SnapWithAnInvalidFrontIndexBlocksTheQueue) {
  fill(*line, {{0, 400}, {0, 200}});
  // The chain has two balls, so index 5 names none. The entry stays at the head of the queue, and
  // the good entry that CheckSnap adds behind it never gets its turn.
  line->snapBalls.push_back({5, 6, 100});
  line->CheckSnap();
  ASSERT_EQ(line->snapBalls.size(), 2u);
  tick(20);
  EXPECT_EQ(waypoints(*line), (std::vector<float>{400, 200}));
  EXPECT_EQ(line->snapBalls.size(), 2u);
}

}  // namespace
}  // namespace game::test
