// The level's tick: score target, win with its bonus walk, loss timing, the coin's gates.
#include <gtest/gtest.h>

#include <vector>

#include "game/display/NumberTemplates.h"
#include "game/effects/EffectTemplates.h"
#include "game/gameplay/coinScript.h"
#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

// Drives the level directly instead of through the page, so a test decides how many level ticks
// run and can inspect the state between them.
class LevelTest : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    // Templates are registered before a test body runs, so that what a tick creates from them is
    // already known to the scene.
    RegisterNumberTemplates(scene.templates());
    RegisterEffectTemplates(scene.templates());
    coinScript::RegisterTemplate(scene.templates());
    level().levelLoaded = true;
    level().stopScore = 100;
  }
  // One level tick, then the frame that lies between ticks.
  void levelTick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level().EnterFrame();
      frames(2);
    }
  }
};

TEST_F(LevelTest, BonusWalksFortyWaypointsEverySecondTickThenWinsAboutASecondLater) {
  BallLine& a = straightLine(300);
  BallLine& b = straightLine(200);
  a.lastRemovedWaypoint = 100;  // steps at 100, 140, 180, 220 (< 260), then done
  b.lastRemovedWaypoint = 150;  // one step at 150 (< 160)
  level().AddPoints(100);
  // Drops whatever was shown before the loop, so that awarded holds bonus steps only.
  page->shown.clear();

  std::vector<int> awarded;
  int ticks = 0;
  double winTickAt = 0;
  // The cap turns a level that never wins into a failed check instead of an endless loop.
  while (!level().youWin && ticks < 200) {
    // Read before the tick, because levelTick also advances two frames; this is the time at which
    // the winning tick itself ran.
    winTickAt = page->NowMs();
    levelTick();
    ++ticks;
    for (const ShownPoints& s : page->shown) awarded.push_back(s.score);
    page->shown.clear();
  }
  // Ticks 2, 4, 6, 8 award; the first step once per chain.
  EXPECT_EQ(awarded, (std::vector<int>{51, 51, 52, 53, 54}));
  // Chain a gives 51 to 54 over its four steps and chain b gives 51 for its one, so 261 is added
  // to the 100 that met the target.
  EXPECT_EQ(level().levelPoints, 100 + 51 * 2 + 52 + 53 + 54);
  EXPECT_TRUE(level().reachedScoreStop);
  EXPECT_TRUE(level().shownLevelCompleteDialog);
  const double doneAt = level().endLevelAnimationFrameTimer;
  ASSERT_GT(doneAt, 0);
  EXPECT_GT(winTickAt - doneAt, 1000);
  EXPECT_LE(winTickAt - doneAt, 1000 + 70) << "the first tick past the second";
  EXPECT_FALSE(page->stopWatch->timing) << "the stopwatch stops once the board is clear";

  // Once won the page stops ticking the level.
  const int points = level().levelPoints;
  page->EnterFrameHandle();
  EXPECT_EQ(level().levelPoints, points);
}

TEST_F(LevelTest, TargetIsReachedOnlyAtStepTwoAndSendsEveryChainBackOnce) {
  BallLine& line = straightLine(600);
  freeze();
  fill(line, {{0, 400}, {1, 364}, {2, 328}});
  level().AddPoints(99);
  levelTick();
  EXPECT_FALSE(level().reachedScoreStop);
  EXPECT_FALSE(line.sentScoreStopBackup);
  level().AddPoints(1);  // equal to the target is enough
  EXPECT_FALSE(level().reachedScoreStop) << "decided in the tick, not when points arrive";
  levelTick();
  EXPECT_TRUE(level().reachedScoreStop);
  EXPECT_TRUE(line.sentScoreStopBackup);
  EXPECT_LT(line.at(0).waypoint, 400) << "rolled back in the same tick";
  // Cleared by hand so that a second send-back would show as true again; sentScoreStopBackup stays
  // set and prevents it.
  line.backupBalls = false;
  levelTick();
  EXPECT_FALSE(line.backupBalls) << "sent back once only";
}

struct LossCase {
  const char* name;
  bool targetReached;
};

// Runs the same loss with the score below and at the target, since reaching the target must not
// turn a loss into a win.
class LossTest : public LevelTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, GameOverOpensFiveHundredMillisecondsAfterTheLossOnceTheBoardIsEmpty) {
  BallLine& line = straightLine(200);
  freeze();
  if (GetParam().targetReached) level().AddPoints(100);
  fill(line, {{0, 190}});  // beyond N - 18: in the hole at the next tick
  // Marks the send-back as already done. Otherwise, with the target reached, the tick would roll
  // the chain back and could take the ball away from the hole.
  line.sentScoreStopBackup = true;
  levelTick();
  ASSERT_TRUE(level().loseLevel);
  EXPECT_EQ(line.count(), 0);
  const double lostAt = level().loseLevelTimer;
  int ticks = 0;
  while (!level().shownYouLoseDialog && ticks < 100) {
    levelTick();
    ++ticks;
  }
  EXPECT_TRUE(level().shownYouLoseDialog);
  EXPECT_GT(page->NowMs(), lostAt + 500);
  EXPECT_LE(page->NowMs(), lostAt + 500 + 70);
  EXPECT_FALSE(level().youWin) << "a lost level is never won";
  EXPECT_FALSE(level().endLevelAnimationCalled);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Level, LossTest,
                         ::testing::Values(LossCase{"before_target", false}, LossCase{"after_target", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, CoinDrawsWaitForTheIntrosAndStopAtTheTarget) {
  // A random draw of 88 in 1,800 is rare; many ticks on many chains make it likely.
  level().AddCoinLocation(200, 300);
  // 40 chains over 400 ticks make 16,000 chain ticks, so the absence of a coin points to the gate
  // and not to luck.
  for (int i = 0; i < 40; ++i) {
    BallLine& line = straightLine(100);
    line.isIntroDone = false;
    line.introArrowIndex = 1000000;  // the intro never ends
  }
  level().allIntrosDone = false;
  freeze();
  levelTick(400);
  EXPECT_FALSE(level().coin) << "no coin before every intro is done";

  // Ends the intros by hand; allIntrosDone is left alone, because the level has to work it out in
  // its own tick.
  for (auto& line : level().ballLines) line->introArrowIndex = -1;
  levelTick(2);
  EXPECT_TRUE(level().allIntrosDone);
  for (int i = 0; i < 400 && !level().coin; ++i) levelTick();
  EXPECT_TRUE(level().coin);
  // Takes the coin away, so that the last check starts without one and would notice a new one.
  level().CoinHideCallBack();
  EXPECT_FALSE(level().coin);

  level().AddPoints(100);
  levelTick(400);
  EXPECT_FALSE(level().coin) << "none once the target is reached";
}

}  // namespace
}  // namespace game::test
