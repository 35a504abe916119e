/*
 * Samples a decorated object frame by frame while BaseSpriteAnim moves it, and checks the timing
 * and size of its bob (type 1), pulse (type 3) and shake (type 4). makeAnim builds the object and
 * passes the parameters to init; record then turns the following frames into offsets from the rest
 * value, and rises and firstMove pick the moments of movement out of them. Shakes are recognised
 * by a running tween on the object instead. Each parameter table states its expected values
 * separately from the parameters, so rows that leave a key out check its default. The static
 * object counter is reset before each test, because the names given to objects depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/display/BaseSpriteAnim.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Offsets up to this size count as being at rest, which absorbs float rounding.
constexpr float kAtRest = 1e-5f;

struct Sample {
  double t;  // seconds since the measurement began
  float v;   // offset from the rest value
};

// The animated object sits at local (0.3, 0.5, 0.7) with local scale 1 under a moved parent.
class AnimTest : public GameTest {
 protected:
  // ResetStatics sets the numbering back, so names such as BaseSprite0 do not depend on the tests
  // that ran earlier. The fixed seed makes the random heights and waits repeatable.
  void SetUp() override {
    GameTest::SetUp();
    BaseSpriteAnim::ResetStatics();
    engine::random().seed(5);
    designCamera();
    frames(5);  // the clock is past its start
  }

  // The parent is moved so that mixing up local and world positions would show, and the local z of
  // 0.7 makes it visible when the animation writes z. obj and anim refer to the latest object
  // made; a test with several must keep its own references.
  BaseSpriteAnim& makeAnim(engine::Params para) {
    engine::GameObject parent = scene.createObject("Holder");
    parent.setPosition({1, -2, 0});
    obj = scene.createObject("Deco", parent);
    obj.setLocalPosition({0.3f, 0.5f, 0.7f});
    anim = &obj.addComponent<BaseSpriteAnim>();
    anim->init(std::move(para));
    return *anim;
  }

  float bobOffset() const { return obj.localPosition().y - 0.5f; }
  float pulseOffset() const { return obj.localScale().x - 1; }
  float offset(int type) const { return type == 1 ? bobOffset() : pulseOffset(); }

  // Reads after each frame, so the first sample is one frame old and not at time 0. The frame
  // count is rounded, since a quotient such as 6 / (1/60) may come out just below 360 and would
  // lose a frame when cut.
  std::vector<Sample> record(double seconds, const std::function<float()>& read) {
    std::vector<Sample> out;
    const double from = scene.time();
    const int n = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back({scene.time() - from, read()});
    }
    return out;
  }

  // Times at which the value leaves the rest value upwards.
  static std::vector<double> rises(const std::vector<Sample>& s) {
    std::vector<double> out;
    for (size_t i = 1; i < s.size(); ++i) {
      // Needs one sample at rest followed by one above it. The down quarter leaves the rest value
      // the other way and is not counted, so there is one rise per cycle. A movement already under
      // way in the first sample is missed too.
      if (std::fabs(s[i - 1].v) <= kAtRest && s[i].v > kAtRest) out.push_back(s[i].t);
    }
    return out;
  }
  // Time of the first movement in either direction. The -1 for no movement fails the lower bounds
  // in the callers, which are never negative.
  static double firstMove(const std::vector<Sample>& s) {
    for (const Sample& x : s) {
      if (std::fabs(x.v) > kAtRest) return x.t;
    }
    return -1;
  }

  engine::GameObject obj;
  BaseSpriteAnim* anim = nullptr;
};

// One row of the cycle table: the parameters given and the motion expected from them. For a pulse,
// up and down are changes of scale, not distances.
struct CycleCase {
  const char* what;
  int type;
  engine::Params para;
  float up, down;            // bob heights or pulse growth and shrinkage
  double upTime, downTime;   // length of each quarter
  double centerPaused, startDelay;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.what; }

class AnimCycle : public AnimTest, public ::testing::WithParamInterface<CycleCase> {};

// For bobConfigured a cycle is 2 * 0.5 + 2 * 0.3 = 1.6 s and ends at 2.0 s after the 0.4 s start
// delay. The peak is due at 0.9 s and the trough at 1.7 s. With the 0.6 s rest the second rise may
// not come before 2.6 s, nor later than 3.1 s with 0.5 s of overhead.
TEST_P(AnimCycle, FourQuartersUpBackDownBackThenTheRestAtTheCentre) {
  const CycleCase& c = GetParam();
  makeAnim(c.para);
  const double cycle = 2 * c.upTime + 2 * c.downTime;
  const auto s = record(c.startDelay + 2 * cycle + 2 * c.centerPaused + 1,
                        [&] { return offset(c.type); });
  const double end = c.startDelay + cycle;
  // First cycle only: the samples up to the end of its last quarter plus the overhead.
  std::vector<Sample> first;
  // Without a rest at the centre this window can include the start of the second rise. That does
  // no harm, because so early in its quarter the rise is still well below the first peak.
  for (const Sample& x : s) {
    if (x.t <= end + 0.25) first.push_back(x);
  }
  // The height tolerance used for the peak is one frame of travel at even speed: for bobDefaults
  // 0.08 / 60 / 0.8, about 0.0017.
  const auto peak = std::max_element(first.begin(), first.end(),
                                     [](const Sample& a, const Sample& b) { return a.v < b.v; });
  const auto trough = std::min_element(first.begin(), first.end(),
                                       [](const Sample& a, const Sample& b) { return a.v < b.v; });
  // Without a start delay the first quarter is anchored at init, a frame off the call grid.
  EXPECT_NEAR(peak->v, c.up, c.up * kFrame / c.upTime + 1e-5);
  EXPECT_NEAR(peak->t, c.startDelay + c.upTime, 0.1);
  EXPECT_NEAR(trough->v, -c.down, 1e-5);
  // The trough ends the third quarter, after going up, coming back and going down. It may be one
  // frame early or up to 0.25 s late, as the phase changes before it add their delays.
  EXPECT_GE(trough->t, c.startDelay + 2 * c.upTime + c.downTime - kFrame);
  EXPECT_LE(trough->t, c.startDelay + 2 * c.upTime + c.downTime + 0.25);

  EXPECT_LE(firstMove(s), c.startDelay + 0.1) << "the first wait is the start delay";
  EXPECT_GE(firstMove(s), c.startDelay);
  const std::vector<double> r = rises(s);
  ASSERT_GE(r.size(), 2u);
  // The next cycle follows after the rest at the centre, with a few calls of overhead for
  // every phase change and every wait.
  const double overhead = 0.3 + (c.startDelay > 0 ? 0.1 : 0) + (c.centerPaused > 0 ? 0.1 : 0);
  EXPECT_GE(r[1], end + c.centerPaused);
  EXPECT_LE(r[1], end + c.centerPaused + overhead);
  // Both kinds write all three components, so z becomes 0 although the object began with a local z
  // of 0.7 and a z scale of 1.
  if (c.type == 1) {
    EXPECT_FLOAT_EQ(obj.localPosition().x, 0.3f) << "the bob keeps x";
    EXPECT_FLOAT_EQ(obj.localPosition().z, 0) << "and puts z to 0";
  } else {
    EXPECT_FLOAT_EQ(obj.localScale().y, obj.localScale().x);
    EXPECT_FLOAT_EQ(obj.localScale().z, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AnimCycle,
    ::testing::Values(
        CycleCase{"bobDefaults", 1, engine::makeParams({{"Type", int64_t{1}}}), 0.08f, 0.08f, 0.8, 0.8, 0, 0},
        CycleCase{"bobMenuIcon", 1,
                  engine::makeParams({{"Type", int64_t{1}}, {"StartDelay", 0.5}}), 0.08f, 0.08f, 0.8,
                  0.8, 0, 0.5},
        CycleCase{"bobConfigured", 1,
                  engine::makeParams({{"Type", int64_t{1}}, {"UpDis", 0.2}, {"DownDis", 0.1},
                                      {"UpTime", 0.5}, {"DownTime", 0.3}, {"CenterPaused", 0.6},
                                      {"StartDelay", 0.4}}),
                  0.2f, 0.1f, 0.5, 0.3, 0.6, 0.4},
        CycleCase{"pulseDefaults", 3, engine::makeParams({{"Type", int64_t{3}}}), 0.1f, 0.08f, 0.4, 0.3, 0, 0},
        CycleCase{"pulsePromotion", 3,
                  engine::makeParams({{"Type", int64_t{3}}, {"ScaleBig", 0.08}, {"ScaleSmall", 0.12}}),
                  0.08f, 0.12f, 0.4, 0.3, 0, 0},
        CycleCase{"pulseConfigured", 3,
                  engine::makeParams({{"Type", int64_t{3}}, {"BigTime", 0.2}, {"SmallTime", 0.5},
                                      {"CenterPaused", 1.0}}),
                  0.1f, 0.08f, 0.2, 0.5, 1.0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// With RanPos the heights are drawn anew for each cycle after the first, from 0.05 to 0.15 upwards
// and 0.03 to 0.09 downwards. Were each draw based on the previous one, two large factors would
// give 0.1 * 1.5 * 1.5 = 0.225 and break the limit.
TEST_F(AnimTest, RandomHeightsVaryAroundTheConfiguredOnesFromCycleToCycle) {
  makeAnim(engine::makeParams(
      {{"Type", int64_t{1}}, {"RanPos", int64_t{1}}, {"UpDis", 0.1}, {"DownDis", 0.06}}));
  const auto s = record(30, [&] { return bobOffset(); });
  const std::vector<double> r = rises(s);
  ASSERT_GE(r.size(), 7u);
  const std::vector<double>& starts = r;
  std::set<float> peaks;
  // A cycle lasts from one rise to the next, so the last rise, whose cycle may be incomplete, is
  // left out. Seven rises give six cycles, five of them random, and three different peaks among
  // those are enough.
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    float hi = 0, lo = 0;
    for (const Sample& x : s) {
      if (x.t < starts[k] || x.t >= starts[k + 1]) continue;
      hi = std::max(hi, x.v);
      lo = std::min(lo, x.v);
    }
    if (k == 0) {
      EXPECT_NEAR(hi, 0.1f, 0.005f) << "the first cycle uses the configured heights";
      EXPECT_NEAR(lo, -0.06f, 1e-5);
      continue;
    }
    // Always half to one and a half times the configured height, never compounding.
    EXPECT_GE(hi, 0.05f - 1e-5f);
    EXPECT_LE(hi, 0.15f + 1e-5f);
    EXPECT_GE(lo, -0.09f - 1e-5f);
    EXPECT_LE(lo, -0.03f + 1e-5f);
    peaks.insert(hi);
  }
  EXPECT_GE(peaks.size(), 3u) << "the heights change from cycle to cycle";
}

// One row of the pause table. The resumeWait values follow CenterPaused for a bob; for a pulse
// they are the larger of 0.3 s and CenterPaused.
struct PauseCase {
  const char* what;
  engine::Params para;
  int type;
  double resumeWait;  // the rest before phase 0 after ResumeAnim
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.what; }

class AnimPause : public AnimTest, public ::testing::WithParamInterface<PauseCase> {};

// Move_Direct 1 is the second quarter, on the way back from the top, and the pause comes 6 frames
// or 0.1 s into it. The object may not freeze there: it goes through the down quarter and returns
// to the centre before it stops.
TEST_P(AnimPause, PauseInTheSecondQuarterFinishesTheCycleAndResumeWaitsAtTheCentre) {
  const PauseCase& c = GetParam();
  makeAnim(c.para);
  while (anim->Move_Direct != 1) frames(1);
  frames(6);
  anim->PauseAnim();
  const auto rest = record(6, [&] { return offset(c.type); });
  const auto trough = std::min_element(rest.begin(), rest.end(),
                                       [](const Sample& a, const Sample& b) { return a.v < b.v; });
  EXPECT_LT(trough->v, -0.05f) << "the third quarter still runs";
  EXPECT_TRUE(anim->RealPause);
  EXPECT_TRUE(anim->PauseRuning);
  EXPECT_NEAR(rest.back().v, 0, kAtRest) << "stopped at the rest position";
  // Stopped at the end of the cycle, long before the six seconds were over.
  for (const Sample& x : rest) {
    if (x.t > 4) {
      EXPECT_NEAR(x.v, 0, kAtRest);
    }
  }

  anim->ResumeAnim();
  const auto after = record(c.resumeWait + 1, [&] { return offset(c.type); });
  const double move = firstMove(after);
  EXPECT_GE(move, c.resumeWait);
  EXPECT_LE(move, c.resumeWait + 0.15);
  const auto firstMoving = std::find_if(after.begin(), after.end(),
                                        [](const Sample& x) { return std::fabs(x.v) > kAtRest; });
  ASSERT_NE(firstMoving, after.end());
  // A movement upwards shows that the cycle starts over. Continuing with the third quarter would
  // give a negative offset first.
  EXPECT_GT(firstMoving->v, 0) << "phase 0 again";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AnimPause,
    ::testing::Values(
        PauseCase{"bobWaitsCenterPaused",
                  engine::makeParams({{"Type", int64_t{1}}, {"CenterPaused", 0.5}}), 1, 0.5},
        PauseCase{"bobWithoutCenterPausedGoesOnAtOnce", engine::makeParams({{"Type", int64_t{1}}}), 1, 0},
        PauseCase{"pulseWaitsAtLeastAThird", engine::makeParams({{"Type", int64_t{3}}}), 3, 0.3},
        PauseCase{"pulseWaitsALongerCenterPaused",
                  engine::makeParams({{"Type", int64_t{3}}, {"CenterPaused", 0.6}}), 3, 0.6}),
    [](const auto& info) { return std::string(info.param.what); });

// Type 2 is the idle one here. It is renamed and counted like the others, but it does not run:
// after 240 frames, 4 s and more than a default bob cycle, its position and scale are unchanged.
TEST_F(AnimTest, OtherTypesStartNothingButEveryObjectIsNumbered) {
  std::vector<BaseSpriteAnim*> anims;
  for (int type : {1, 2, 4}) {
    anims.push_back(&makeAnim(engine::makeParams({{"Type", int64_t{type}}})));
  }
  EXPECT_EQ(anims[0]->gameObject().name(), "BaseSprite0");
  EXPECT_EQ(anims[1]->gameObject().name(), "BaseSprite1");
  EXPECT_EQ(anims[2]->gameObject().name(), "BaseSprite2");
  EXPECT_EQ(BaseSpriteAnim::Base_Id, 3);
  engine::GameObject idle = anims[1]->gameObject();
  EXPECT_FALSE(anims[1]->isRunning());
  frames(240);
  EXPECT_FLOAT_EQ(idle.localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(idle.localScale().x, 1);
  EXPECT_EQ(scene.tweens().count(idle), 0);
}

// One row of the shake table. Gaps are measured from start to start, so they include the 0.2 s of
// the shake itself.
struct ShakeCase {
  const char* what;
  engine::Params para;
  double firstAfter;        // latest time of the first shake
  double minGap, maxGap;    // between the starts of two shakes
  bool varies;  // the waits must differ
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.what; }

class AnimShake : public AnimTest, public ::testing::WithParamInterface<ShakeCase> {};

// A shake is the stretch of frames in which the object has a tween. The run lasts 2400 frames, 40
// s, which leaves room for about nine shakes even at the longest allowed gap of 4.15 s.
TEST_P(AnimShake, ShakesTheScaleForAFifthOfASecondAtRandomIntervals) {
  const ShakeCase& c = GetParam();
  makeAnim(c.para);
  const double from = scene.time();
  std::vector<double> starts;
  std::vector<int> lengths;
  bool was = false;
  for (int i = 0; i < 40 * 60; ++i) {
    frames(1);
    const bool shaking = scene.tweens().count(obj) > 0;
    // Only the first frame of a shake opens an entry in starts and lengths. As was begins false,
    // lengths has an entry before back() is used below.
    if (shaking && !was) {
      starts.push_back(scene.time() - from);
      lengths.push_back(0);
    }
    if (shaking) {
      ++lengths.back();
      const engine::Vec3 sc = obj.localScale();
      EXPECT_LE(std::fabs(sc.x - 1), 0.25f + 1e-6f);
      EXPECT_LE(std::fabs(sc.y - 1), 0.25f + 1e-6f);
      EXPECT_FLOAT_EQ(sc.z, 1) << "no shake along z";
    } else {
      EXPECT_EQ(obj.localScale(), (engine::Vec3{1, 1, 1})) << "ends where it began";
    }
    was = shaking;
  }
  ASSERT_GE(starts.size(), 5u);
  EXPECT_LE(starts[0], c.firstAfter);
  std::set<long> gaps;
  for (size_t k = 1; k < starts.size(); ++k) {
    const double gap = starts[k] - starts[k - 1];
    EXPECT_GE(gap, c.minGap);
    EXPECT_LE(gap, c.maxGap);
    // Gaps are compared in whole frames, 2.5 s being 150, so rounding noise in the clock cannot
    // pass for a random wait.
    gaps.insert(std::lround(gap * 60));
  }

  lengths.pop_back();  // the last one may be cut off by the end of the run
  for (int n : lengths) EXPECT_EQ(n, 12) << "0.2 s";
  if (c.varies) {
    EXPECT_GT(gaps.size(), 3u) << "random waits";
  }
}

// Without CenterPaused the shakes follow at an almost steady 0.3 to 0.4 s. A CenterPaused of 4 is
// an upper limit, and the waits are spread between half of it and the full value.
INSTANTIATE_TEST_SUITE_P(
    Tables, AnimShake,
    ::testing::Values(
        ShakeCase{"withoutCenterPausedAboutEveryThird",
                  engine::makeParams({{"Type", int64_t{4}}}), 0.1, 0.3, 0.4, false},
        ShakeCase{"menuRankingButtonEveryTwoToFourSeconds",
                  engine::makeParams({{"Type", int64_t{4}}, {"StartDelay", 0.2}, {"CenterPaused", 4.0}}),
                  0.35, 2, 4.15, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The pause is called in the middle of a shake. The 30 frames let that shake run out; the next
// 180, 3 s, would hold several shakes at the usual gap if the pause did not hold.
TEST_F(AnimTest, PausedShakeStopsAtItsNextStep) {
  makeAnim(engine::makeParams({{"Type", int64_t{4}}}));
  while (scene.tweens().count(obj) == 0) frames(1);
  anim->PauseAnim();
  frames(2);
  EXPECT_TRUE(anim->RealPause);
  frames(30);
  for (int i = 0; i < 180; ++i) {
    frames(1);
    ASSERT_EQ(scene.tweens().count(obj), 0);
  }
  anim->ResumeAnim();
  int waited = 0;
  // The limit of 120 frames ends the loop if no shake ever comes, so the check below fails instead
  // of the test hanging.
  while (scene.tweens().count(obj) == 0 && waited < 120) {
    frames(1);
    ++waited;
  }
  EXPECT_LT(waited, 30) << "shakes again after the usual wait";
}

class AnimStartPaused : public AnimTest, public ::testing::WithParamInterface<int> {};

// The presence of the Pause key counts, not its value: false holds the animation as well. The
// untouched z of 0.7 shows that not even a first step has run, since a running bob would have set
// it to 0.
TEST_P(AnimStartPaused, PauseKeyOfAnyValueHoldsTheAnimationUntilResume) {
  const int type = GetParam();
  makeAnim(engine::makeParams({{"Type", int64_t{type}}, {"Pause", false}}));
  EXPECT_TRUE(anim->isPause);
  EXPECT_TRUE(anim->RealPause);
  EXPECT_TRUE(anim->PauseRuning);
  EXPECT_TRUE(anim->isRunning()) << "set up, only held";
  frames(180);
  EXPECT_FLOAT_EQ(obj.localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(obj.localPosition().z, 0.7f);
  EXPECT_FLOAT_EQ(obj.localScale().x, 1);
  EXPECT_EQ(scene.tweens().count(obj), 0);
  anim->ResumeAnim();
  bool moved = false;
  for (int i = 0; i < 60 && !moved; ++i) {
    frames(1);
    // Each type shows itself differently: a shake by its tween, a bob by its height and a pulse by
    // its scale.
    moved = scene.tweens().count(obj) > 0 || std::fabs(obj.localPosition().y - 0.5f) > kAtRest ||
            std::fabs(obj.localScale().x - 1) > kAtRest;
  }
  EXPECT_TRUE(moved);
}

// Type 2 is left out because it starts nothing that could be held.
INSTANTIATE_TEST_SUITE_P(Types, AnimStartPaused, ::testing::Values(1, 3, 4),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

}  // namespace
}  // namespace game::test
