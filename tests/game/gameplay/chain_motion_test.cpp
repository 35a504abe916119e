/*
 * Follows a chain from the building of its path through intro, supply and forward motion to the
 * slow-down, the backward roll and the hole. A test makes a chain with makeLine or straightLine,
 * fills it front ball first, advances it with tick and then reads waypoints, counts or played
 * clips. Touching balls stand 36 waypoints apart, and a wider gap splits the chain into groups
 * that move separately. Where entering balls would disturb the result, the supply is stopped
 * before the first tick.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "game/base/GameConfig.h"
#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

class ChainMotionTest : public ChainTest {};

TEST_F(ChainMotionTest, WalkMakesOneEntryPerUnitAndArrowGroupsFromLength) {
  struct Case {
    const char* end;
    size_t entries;
    int groups;
  };
  // Length L gives ceil(L) - 1 entries; arrow groups need N >= 115.
  for (const Case& c : {Case{"10,400", 9, 0}, Case{"10.5,400", 10, 0}, Case{"115,400", 114, 0},
                        Case{"116,400", 115, 1}, Case{"216,400", 215, 3}}) {
    BallLine& line = makeLine({"0,400", c.end}, false);
    EXPECT_EQ(line.points.size(), c.entries) << c.end;
    EXPECT_EQ(static_cast<int>(line.arrows.size()), c.groups) << c.end;
    // The reveal begins at the last group; without groups the index is -1.
    EXPECT_EQ(line.introArrowIndex, c.groups - 1) << c.end;
    // The zone may be negative on a short path: 9 entries give -271.
    EXPECT_EQ(line.dangerZone, static_cast<int>(c.entries) - 280);
    if (c.groups == 1) {
      EXPECT_EQ(line.arrows[0].anchor, 50);
    }
  }
}

TEST_F(ChainMotionTest, LShapedPathKeepsUnitSpacingAroundTheCorner) {
  BallLine& line = makeLine({"0,400", "50,400", "50,300"});
  ASSERT_GT(line.points.size(), 140u);
  for (size_t i = 1; i < line.points.size(); ++i) {
    const float dx = line.points[i].x - line.points[i - 1].x, dy = line.points[i].y - line.points[i - 1].y;
    // The straight distance is measured, so the step that cuts the corner must also be 1 long, not
    // merely 1 along the path.
    EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-4f) << i;
  }
  EXPECT_NEAR(line.points.back().x, 50, 1.0f);
  EXPECT_NEAR(line.points.back().y, 300, 1.0f);
}

// Groups appear from the highest index down: 2, 1, 0 on three ticks. A fourth tick ends the intro
// and empties StarAry.
TEST_F(ChainMotionTest, IntroRevealsOneGroupPerTickFromTheStart) {
  BallLine& line = makeLine({"0,400", "216,400"}, false);
  level().allIntrosDone = false;
  ASSERT_EQ(line.arrows.size(), 3u);
  for (int step = 0; step < 3; ++step) {
    tick();
    const ArrowGroup& revealed = line.arrows[static_cast<size_t>(2 - step)];
    EXPECT_FLOAT_EQ(revealed.arrow->alpha(), 1) << step;
    for (const auto& dot : revealed.dots) EXPECT_FLOAT_EQ(dot->alpha(), 1);
    EXPECT_TRUE(line.StarAry[static_cast<size_t>(2 - step)].stars[3]->getBool("show"));
    if (step < 2) {
      EXPECT_FLOAT_EQ(line.arrows[static_cast<size_t>(1 - step)].arrow->alpha(), 0);
    }
  }
  EXPECT_FALSE(line.isIntroDone);
  EXPECT_TRUE(line.balls.empty()) << "no supply during the intro";
  tick();
  EXPECT_TRUE(line.isIntroDone);
  EXPECT_TRUE(line.StarAry.empty());
  EXPECT_EQ(plays(sound->LevelBeginClip), 1) << "held back for 5 s";
  EXPECT_EQ(plays(sound->LevelShowClip), 1);
}

TEST_F(ChainMotionTest, ChainWithoutArrowGroupsFinishesItsIntroInOneTick) {
  BallLine& line = makeLine({"0,400", "100,400"}, false);
  level().allIntrosDone = false;
  tick();
  EXPECT_TRUE(line.isIntroDone);
  EXPECT_TRUE(line.balls.empty());
}

TEST_F(ChainMotionTest, StartSupplyAddsOneBallPerTickAndPushesTheChainIn) {
  BallLine& line = makeLine({"0,400", "2001,400"});
  line.numBallsStartPct = 0.5f;
  // Called again because numBallsStart is derived here from the new share: half of 2000 entries is
  // 1000, which has room for 27 whole steps of 36. The entries are rebuilt, not appended, so their
  // number stays 2000.
  line.CalculatePoints();
  ASSERT_EQ(line.points.size(), 2000u);
  EXPECT_EQ(line.numBallsStart, 27);
  // makeLine marks the start supply as finished; zero starts it over.
  line.numBallsStartAdded = 0;
  for (int t = 1; t <= 28; ++t) {
    tick();
    ASSERT_EQ(line.count(), t);
  }
  // The supply adds one ball more than numBallsStart, 28 in all. The rear one stands at 1 and the
  // front one 27 spacings ahead, at 973.
  EXPECT_FLOAT_EQ(line.at(0).waypoint, 27 * 36 + 1);
  tick();
  EXPECT_EQ(line.count(), 28) << "after the supply a ball enters only when the rear is 36 in";
  for (int i = 1; i < line.count(); ++i) EXPECT_FLOAT_EQ(line.at(i - 1).waypoint - line.at(i).waypoint, 36);
}

TEST_F(ChainMotionTest, LoneChainAdvancesOneWaypointPerTickAndMeetsTheFrontSegment) {
  BallLine& line = straightLine(1000);
  page->maxBallCount = 0;
  fill(line, {{0, 300}, {1, 200}, {2, 164}});
  tick();
  EXPECT_EQ(waypoints(line), (std::vector<float>{300, 201, 165}));
  tick(62);
  EXPECT_EQ(waypoints(line), (std::vector<float>{300, 263, 227})) << "the front segment waits";
  // The gap is 37 here. The first tick closes it to 36 with the rear group at 264, and the next
  // two push the front ball to 301 and 302.
  tick(3);
  EXPECT_EQ(waypoints(line), (std::vector<float>{302, 266, 230})) << "then moves with the rear group";
  EXPECT_FLOAT_EQ(line.at(0).x(), line.points[302].x) << "placed on its entry";
}

TEST_F(ChainMotionTest, ThirdBallOfTheDrivenGroupPastTheDangerZoneSlowsTheChain) {
  struct Case {
    float front;  // front of a compact group of four
    float perTick;
  };
  // N = 1000: danger zone 720; the third ball stands 72 behind the front, 3 further after tick 1.
  for (const Case& c : {Case{789, 3}, Case{790, 1}}) {
    // Drops the chain of the previous case, which tick would otherwise advance as well.
    level().ballLines.clear();
    BallLine& line = straightLine(1000);
    page->maxBallCount = 0;
    level().levelMaxSpeed = 3;
    level().levelMinSpeed = 1;
    fill(line, {{0, c.front}, {1, c.front - 36}, {2, c.front - 72}, {3, c.front - 108}});
    tick();  // the count of the previous pass is not known on the first tick
    const float before = line.at(0).waypoint;
    tick();
    EXPECT_FLOAT_EQ(line.at(0).waypoint - before, c.perTick) << c.front;
    EXPECT_EQ(line.pushForwardCount, 2);
  }
}

TEST_F(ChainMotionTest, SlowDownStopsTheChainIncludingTheTickItExpires) {
  BallLine& line = straightLine(1000);
  page->maxBallCount = 0;
  fill(line, {{0, 300}, {1, 264}});
  line.slowDownBallEffectOn = true;
  line.slowDownBallEffectEndTime = static_cast<float>(page->NowMs()) + 5000;
  tick(10);
  EXPECT_EQ(waypoints(line), (std::vector<float>{300, 264}));
  EXPECT_EQ(plays(sound->ClockClip), 1) << "held back for a second";
  // The clock skips in seconds, while the end time above is in milliseconds.
  dynamic_cast<engine::FixedClock&>(scene.clock()).skip(5.0);
  frames(1);  // the scene reads the clock at frame start
  // The expiring tick clears the flag but still holds the chain; motion resumes one tick later.
  tick();
  EXPECT_FALSE(line.slowDownBallEffectOn);
  EXPECT_EQ(waypoints(line), (std::vector<float>{300, 264}));
  tick();
  EXPECT_EQ(waypoints(line), (std::vector<float>{301, 265}));
}

TEST_F(ChainMotionTest, BallPastTheEndDropsIntoTheHoleAndLosesTheLevel) {
  BallLine& line = straightLine(200);
  // With both speeds at zero a ball stays where it is put, so the limit 200 - 18 = 182 can be hit
  // exactly.
  freeze();
  fill(line, {{0, 182}});
  tick();
  EXPECT_EQ(line.count(), 1) << "exactly N - 18 is still placed";
  EXPECT_FALSE(level().loseLevel);
  line.at(0).waypoint = 182.5f;
  // Held separately, because the chain lets go of the ball when it drops.
  engine::Ref<Ball> gone = line.balls[0];
  tick();
  EXPECT_EQ(line.count(), 0);
  EXPECT_TRUE(level().loseLevel);
  EXPECT_EQ(gone->_currentframe, 50) << "popped";
  EXPECT_EQ(plays(sound->CurshClip), 1);
}

TEST_F(ChainMotionTest, TwoBallsReachingTheHoleOnOneTickDropOneTickApart) {
  BallLine& line = straightLine(200);
  freeze();
  // Both waypoints lie beyond the limit of 182.
  fill(line, {{0, 195}, {1, 190}});
  tick();
  EXPECT_EQ(line.count(), 1) << "the second moved into the first's index and was skipped";
  EXPECT_TRUE(level().loseLevel);
  tick();
  EXPECT_EQ(line.count(), 0);
}

TEST_F(ChainMotionTest, LostLevelRunsTheRestIntoTheHole) {
  BallLine& line = straightLine(300);
  freeze();
  fill(line, {{0, 100}, {1, 64}});
  level().LoseLevel();
  // A lost level moves the chain 40 a tick even though freeze set its speeds to zero. From 140 the
  // front ball needs four more ticks to pass 300 - 18 = 282.
  tick();
  EXPECT_EQ(waypoints(line), (std::vector<float>{140, 104}));
  tick(10);
  EXPECT_EQ(line.count(), 0);
}

TEST_F(ChainMotionTest, BackwardRollStopsOneStepBelowItsTargetAndPushesTheRearBelowZero) {
  BallLine& line = straightLine(500);  // danger zone 220: target 80
  page->maxBallCount = 0;
  fill(line, {{0, 120}, {1, 84}, {2, 48}, {3, 12}});
  line.BackupBalls();
  EXPECT_EQ(line.backupBallsToWaypoint, 80);
  EXPECT_TRUE(line.sentScoreStopBackup);
  // The fifth tick lands on 80 exactly, which does not end the roll, so the sixth goes on to 72.
  // The rear ball makes the same six steps, from 12 to -36.
  tick(6);  // 120 -> 72 in steps of 8
  EXPECT_FLOAT_EQ(line.at(0).waypoint, 72);
  EXPECT_FLOAT_EQ(line.at(3).waypoint, -36);
  EXPECT_FLOAT_EQ(line.at(3).x(), line.points[0].x) << "drawn at entry 0";
  tick();
  EXPECT_FALSE(line.backupBalls);
  EXPECT_TRUE(line.backupBallsWaypointReached);
  EXPECT_FLOAT_EQ(line.at(0).waypoint, 73) << "driving forward again";
}

TEST_F(ChainMotionTest, SupplyRepeatsTheRearColourOrAsksTheLevel) {
  BallLine& line = straightLine(2000);
  level().numBallColors = 6;
  level().repeatOdds = 1;  // always the rear ball's colour
  fill(line, {{4, 100}});
  tick(200);
  for (int c : colors(line)) EXPECT_EQ(c, 4);
  // The loop above would also pass with the first ball alone, so growth is checked too.
  EXPECT_GT(line.count(), 2);
}

}  // namespace
}  // namespace game::test
