/*
 * Checks which balls CheckRemove takes out of a chain and what the removal sets off: points, chain
 * and combo counts, sounds, power balls and blasts. Tests lay out a frozen chain, often slip in a
 * ball as if a shot had just landed, and call CheckRemove with that ball and a reason. Removed
 * balls are read through handles copied beforehand, while shown points, sounds and blasts are read
 * from the recording page and sound objects. Where gaps must close afterwards, ticks carry the
 * reaction on.
 */
#include <gtest/gtest.h>

#include "tests/game/gameplay/chain_fixture.h"

namespace game::test {
namespace {

constexpr int R = 0, B = 1, G = 2, Y = 3;

class MatchingTest : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    line = &straightLine(1000);
    freeze();
  }
  // Puts a ball of `color` into the chain at `index` as an inserted shot would be.
  engine::Ref<Ball> insert(int index, int color, float waypoint) {
    // Bypasses the push queue, so nothing else that a push does, such as setting combo, happens
    // here. The index must lie between 0 and the chain's size, and the caller picks a waypoint
    // that keeps the front-to-rear order.
    engine::Ref<Ball> b = shot(color, 0, 0);
    b->waypoint = waypoint;
    line->balls.insert(line->balls.begin() + index, b);
    return b;
  }
  // Returns a copy of the handles, so that balls can still be read by their old position after the
  // chain has dropped them.
  std::vector<engine::Ref<Ball>> refs() const { return line->balls; }
  BallLine* line = nullptr;
};

TEST_F(MatchingTest, FourTouchingRedsGoAndTheRedAcrossTheGapStays) {
  // With the insert at 292 the reds at 400, 364, 328 and 292 touch at 36 apart. The red at 450 is
  // 50 ahead of the next one and so is not part of the run.
  fill(*line, {{R, 450}, {R, 400}, {R, 364}, {R, 328}, {B, 256}});
  engine::Ref<Ball> s = insert(4, R, 292);
  EXPECT_TRUE(line->CheckRemove(s, "PushBalls"));
  EXPECT_EQ(colors(*line), (std::vector<int>{R, B}));
  EXPECT_EQ(waypoints(*line), (std::vector<float>{450, 256}));
  EXPECT_FLOAT_EQ(line->lastRemovedWaypoint, 400) << "the front-most of the run goes last";
}

TEST_F(MatchingTest, RunSizeDecidesRemovalAndWhichBallCarriesThePoints) {
  struct Case {
    int n;
    bool removed;
    int carrier;  // position in the run, from the front
  };
  // The carrier is not simply half the run size: runs of four, five and six all use position 2,
  // and seven moves on to 3.
  for (const Case& c : {Case{2, false, -1}, Case{3, true, 1}, Case{4, true, 2}, Case{5, true, 2},
                        Case{6, true, 2}, Case{7, true, 3}}) {
    line->balls.clear();
    // Five of these cases succeed in a row, and a fifth success in a row scores times five;
    // without the reset the run of seven would carry 350 instead of 70.
    level().chainBonus = 0;
    // Yellow balls touch the greens at both ends, so colour alone bounds the run. For three greens
    // the chain is 600, then 564, 528, 492, then 456.
    fill(*line, {{Y, 600}});
    for (int k = 0; k < c.n; ++k) fill(*line, {{G, 564.0f - 36.0f * static_cast<float>(k)}});
    fill(*line, {{Y, 564.0f - 36.0f * static_cast<float>(c.n)}});
    const auto before = refs();
    EXPECT_EQ(line->CheckRemove(before[1], "PushBalls"), c.removed) << c.n;
    if (!c.removed) {
      EXPECT_EQ(line->count(), c.n + 2);
      continue;
    }
    EXPECT_EQ(line->count(), 2);
    for (int p = 0; p < c.n; ++p) {
      const Ball& b = *before[static_cast<size_t>(p + 1)];
      // One ball carries the points of the whole run, 10 for each ball, and the others keep -1 so
      // that the score is counted once.
      EXPECT_EQ(b.newPoints, p == c.carrier ? 10 * c.n : -1) << c.n << " at " << p;
      EXPECT_EQ(b.snapMe, p == 0) << c.n << " at " << p;
      EXPECT_EQ(b._currentframe, 50);
      EXPECT_EQ(b.ballLineIndex, line->myIndex);
    }
  }
}

TEST_F(MatchingTest, FailedShotResetsTheChainCountButAFailedGapClosingDoesNot) {
  fill(*line, {{R, 400}, {R, 364}, {B, 328}});
  level().chainBonus = 3;
  line->combo = 2;
  // Two reds are too few under either reason. Combo is cleared in both cases, but only the reason
  // "PushBalls" ends the chain of successful shots.
  EXPECT_FALSE(line->CheckRemove(line->balls[0], ""));
  EXPECT_EQ(level().chainBonus, 3);
  EXPECT_EQ(line->combo, 0);
  EXPECT_FALSE(line->CheckRemove(line->balls[0], "PushBalls"));
  EXPECT_EQ(level().chainBonus, 0);
}

TEST_F(MatchingTest, FifthSuccessfulShotScoresTimesFiveWithChain) {
  // The chain is rebuilt each round but chainBonus is left to grow, which is what makes the fifth
  // round 3 * 10 * 5 = 150.
  for (int shotNo = 1; shotNo <= 5; ++shotNo) {
    line->balls.clear();
    fill(*line, {{R, 400}, {R, 364}, {R, 328}});
    const auto before = refs();
    ASSERT_TRUE(line->CheckRemove(before[2], "PushBalls"));
    const Ball& middle = *before[1];
    EXPECT_EQ(middle.newPoints, shotNo < 5 ? 30 : 150) << shotNo;
    EXPECT_EQ(middle.pointsDisplay, shotNo < 5 ? "" : "Chain") << shotNo;
    EXPECT_EQ(middle.comboNum, shotNo < 5 ? 0 : 5) << shotNo;
  }
}

TEST_F(MatchingTest, ShotRunThenTwoClosingGapsScore30Then60Then90) {
  // Front first; the reds are completed by a shot, then the blues and the greens meet in turn.
  fill(*line, {{G, 352}, {G, 316}, {B, 280}, {B, 244}, {R, 208}, {R, 172}});
  // Index 6 is the end of the chain at this point, so the shot must go in before the rear blue and
  // green are added.
  engine::Ref<Ball> s = insert(6, R, 136);
  fill(*line, {{B, 100}, {G, 64}});
  line->combo = 1;  // as the push step leaves it
  ASSERT_TRUE(line->CheckRemove(s, "PushBalls"));
  // Removing the reds leaves blue 244 facing blue 100, and once those are gone green 316 faces
  // green 64. Scores are 30 times the combo, 30 + 60 + 90 = 180, which ends the loop.
  for (int t = 0; t < 200 && level().levelPoints < 180; ++t) tick();

  ASSERT_EQ(page->shown.size(), 3u);
  const std::pair<int, std::string> expected[] = {{30, ""}, {60, "Combo"}, {90, "Combo"}};
  const int numbers[] = {0, 2, 3};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(page->shown[k].score, expected[k].first) << k;
    EXPECT_EQ(page->shown[k].label, expected[k].second) << k;
    EXPECT_EQ(page->shown[k].number, numbers[k]) << k;
  }
  EXPECT_EQ(level().levelPoints, 180);
  EXPECT_EQ(page->score, 180);
  EXPECT_EQ(line->count(), 0);
  EXPECT_EQ(plays(sound->ComboClip[0]), 1);
  EXPECT_EQ(plays(sound->ComboClip[1]), 1);
  EXPECT_EQ(plays(sound->ComboClip[2]), 1);
  EXPECT_EQ(plays(sound->CurshClip), 3);
}

TEST_F(MatchingTest, PowerBallsInARunTakeEffectRearmostFirst) {
  fill(*line, {{B, 600}, {R, 400}, {R, 364}, {R, 328}});
  auto attach = [&](int index, const char* type) {
    engine::Ref<PowerBall> p = page->AddPower();
    p->init(type);
    line->balls[static_cast<size_t>(index)]->powerUp = p;
  };
  attach(1, "SlowDownBall");
  attach(3, "BackwardsBall");
  // Taken now, because index 3 no longer exists once the run is gone.
  const float rearY = line->at(3).y();
  ASSERT_TRUE(line->CheckRemove(line->balls[2], "PushBalls"));
  // Only the two power labels are shown by the call itself; the -1 values mark a label without
  // score or number. The run's own points come with later ticks.
  ASSERT_EQ(page->shown.size(), 2u);
  EXPECT_EQ(page->shown[0].label, "Riptide");
  EXPECT_EQ(page->shown[0].score, -1);
  EXPECT_EQ(page->shown[0].number, -1);
  EXPECT_FLOAT_EQ(page->shown[0].y, rearY - 60);
  EXPECT_EQ(page->shown[1].label, "Dead Calm");
  EXPECT_TRUE(line->backupBalls);
  EXPECT_EQ(line->backupBallsToWaypoint, 200) << "front ball 600 less 400";
  EXPECT_TRUE(line->slowDownBallEffectOn);
  EXPECT_FLOAT_EQ(line->slowDownBallEffectEndTime, static_cast<float>(page->NowMs()) + 5000);
  EXPECT_EQ(plays(sound->BackClip), 1);
}

TEST_F(MatchingTest, BoomBallStartsABlastInTheExplosionLayer) {
  // Makes the page create blasts that carry a BlastSpy, which records the arguments each one is
  // started with.
  page->makeBlasts = true;
  fill(*line, {{R, 400}, {R, 364}, {R, 328}});
  engine::Ref<PowerBall> p = page->AddPower();
  p->init("BoomBall");
  line->balls[1]->powerUp = p;
  const float x = line->at(1).x(), y = line->at(1).y();
  ASSERT_TRUE(line->CheckRemove(line->balls[0], "PushBalls"));
  ASSERT_EQ(page->blasts.size(), 1u);
  EXPECT_EQ(page->blasts[0].parent(), page->explosion_l_mc);
  const auto& inits = page->blasts[0].getComponent<BlastSpy>()->inits;
  ASSERT_EQ(inits.size(), 1u) << "started by name with the page, the chain and the ball's place";
  EXPECT_EQ(inits[0]->getObject("rootMovie"), page->gameObject());
  EXPECT_EQ(inits[0]->getInt("LineIndex"), line->myIndex);
  EXPECT_FLOAT_EQ(static_cast<float>(inits[0]->getReal("xx")), x);
  EXPECT_FLOAT_EQ(static_cast<float>(inits[0]->getReal("yy")), y);
  EXPECT_EQ(plays(sound->BombClip), 1);
}

TEST_F(MatchingTest, AddPowerUpAttachesOneRandomPowerAndSkipsABallThatHasOne) {
  // With a single ball the random choice of ball is settled, so only the type of power stays open.
  fill(*line, {{R, 400}});
  line->AddPowerUp();
  Ball& ball = line->at(0);
  ASSERT_TRUE(ball.powerUp);
  EXPECT_EQ(ball.powerUp->gameObject().parent(), ball.gameObject());
  const std::string type = ball.powerUp->Type;
  EXPECT_TRUE(type == "BackwardsBall" || type == "BoomBall" || type == "SlowDownBall") << type;
  // Compares the object and not its type, since a replacement could draw the same type by chance.
  const engine::Ref<PowerBall> first = ball.powerUp;
  line->AddPowerUp();
  EXPECT_EQ(ball.powerUp, first);
}

}  // namespace
}  // namespace game::test
