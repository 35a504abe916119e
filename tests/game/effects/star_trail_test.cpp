/*
 * Runs the spark, row blast, star ring and trail effects in a test scene and checks their motion,
 * fading and removal against worked numbers. Effects are made under a board object and started
 * with init; the tests then step frames and watch object handles, since an effect removes itself
 * and leaves its component reference unusable. Several effects act on a timed call and not on each
 * frame, so tests spot a call by a changed position or angle. Random values come from the effects'
 * own seeded generator, which the last test shows to be separate from the game's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/display/IntervalTimer.h"
#include "game/display/NumberTemplates.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/Effect_RowBomb.h"
#include "game/effects/Effect_Settings.h"
#include "game/effects/Effect_StarRadius.h"
#include "game/effects/Effect_starDis.h"
#include "game/effects/Star_Small.h"
#include "game/effects/TrailLine1.h"
#include "game/effects/TrailLine_style.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Tolerance for world positions, scales and alpha values that pass through float arithmetic.
constexpr float kEps = 1e-4f;

class StarTrailTest : public GameTest {
 protected:
  // The effects have a generator of their own, seeded here so that the chance and range checks
  // repeat from run to run.
  void SetUp() override {
    GameTest::SetUp();
    RegisterNumberTemplates(scene.templates());
    RegisterEffectTemplates(scene.templates());
    EffectSettings::random().seed(77);
    board = scene.createObject("board");
  }

  // The object is placed before it is returned, so a later init starts from that position. It
  // becomes a child of the board, where the sparks are also looked up.
  template <class T>
  T& make(const char* link, engine::Vec3 at = {0.5f, -1, 0}) {
    engine::GameObject obj = scene.instantiate(link, board);
    obj.setPosition(at);
    T* effect = obj.getComponent<T>();
    EXPECT_NE(effect, nullptr) << link;
    return *effect;
  }
  // A spark started with `para` ("Type" 1 unless given); true when it went at once.
  bool sparkDropped(engine::Params para) {
    // Writes into the caller's parameters, so a set that is reused keeps the Type given here.
    if (!para->has("Type")) para->set("Type", 1);
    auto& spark = make<Effect_starDis>("Effect_starDis");
    spark.init(para);
    // An object marked for removal lasts until the end of the frame, which is why the spark can
    // still be asked right after init.
    return spark.gameObject().destroying();
  }
  // Objects under the board carrying T.
  template <class T>
  int count() const {
    int n = 0;
    // Looks at direct children only and leaves out objects already marked for removal.
    for (const engine::GameObject& o : board.children()) {
      if (!o.destroying() && o.getComponent<T>()) ++n;
    }
    return n;
  }

  engine::GameObject board;
};

// ---------------------------------------------------------------------------------------------
// Sparks

TEST_F(StarTrailTest, ASparkIsDroppedAtOnceByItsShowPerChance) {
  // The bounds are about four standard deviations wide. A drop chance of 0.1 gives 100 of 1000
  // with a deviation near 9.5, hence 60 to 140; 0.6 gives 600 with a deviation near 15.5, hence
  // 540 to 660.
  struct Case {
    int showPer;  // -1: no "ShowPer", the default
    int least, most;  // dropped out of 1000
  };
  for (const Case& c : {Case{10, 1000, 1000}, Case{0, 60, 140}, Case{-1, 540, 660}, Case{9, 1000, 1000}}) {
    int dropped = 0;
    for (int i = 0; i < 1000; ++i) {
      engine::Params para = engine::makeParams();
      // In the table -1 leaves the key out. That differs from passing "ShowPer" as -1, which other
      // tests do to make sure a spark is kept.
      if (c.showPer >= 0) para->set("ShowPer", c.showPer);
      if (sparkDropped(para)) ++dropped;
    }
    EXPECT_GE(dropped, c.least) << "ShowPer " << c.showPer;
    EXPECT_LE(dropped, c.most) << "ShowPer " << c.showPer;
    // Lets the dropped sparks really go before the next thousand are made.
    frames(1);
  }
  // A spark without a picture to show goes too, whatever its chance.
  EXPECT_TRUE(sparkDropped(engine::makeParams({{"Type", int64_t{7}}, {"ShowPer", int64_t{-1}}})));
  EXPECT_TRUE(sparkDropped(engine::makeParams({{"Type", int64_t{-1}}, {"ShowPer", int64_t{-1}}})));
}

// Follows single sparks from call to call: one random jump at init, then a drift along one axis
// with a turn and a shrink on each call.
TEST_F(StarTrailTest, ASparkJumpsThenDriftsTurnsAndShrinksAwayWithinTwentyCalls) {
  struct Case {
    engine::Params para;
    int axis;  // 1 drifts along y, 0 along x
    float least, most;  // drift per call
  };
  // Without parameters the drift is downwards along y. With "power_direct" 2 it runs along x, from
  // power_add 0.06 up to 0.09 a call.
  const std::vector<Case> cases{
      {engine::makeParams({{"ShowPer", int64_t{-1}}}), 1, -0.06f, -0.04f},
      {engine::makeParams({{"ShowPer", int64_t{-1}}, {"power_direct", int64_t{2}}, {"power_add", 0.06}}), 0, 0.06f,
       0.09f},
      // The drift is read only with its axis.
      {engine::makeParams({{"ShowPer", int64_t{-1}}, {"power_add", 0.5}}), 1, -0.06f, -0.04f},
  };
  for (const Case& c : cases) {
    for (int n = 0; n < 40; ++n) {
      const engine::Vec3 start{0.5f, -1, 0};
      auto& spark = make<Effect_starDis>("Effect_starDis", start);
      // The parameters are shared through a handle, so they can be changed although the case is
      // const. n % 3 goes through the types 0, 1 and 2.
      c.para->set("Type", n % 3);
      spark.init(c.para);
      const engine::GameObject obj = spark.gameObject();
      ASSERT_FALSE(obj.destroying());
      const engine::Vec3 jumped = obj.position();
      EXPECT_GE(jumped.x - start.x, -kEps);
      EXPECT_LE(jumped.x - start.x, 0.3f + kEps);
      EXPECT_GE(jumped.y - start.y, -kEps);
      EXPECT_LE(jumped.y - start.y, 0.3f + kEps);
      // The starting size is random within this range, and with it the number of calls a spark
      // lives.
      EXPECT_GE(spark.Scale, 0.125f - kEps);
      EXPECT_LE(spark.Scale, 0.375f + kEps);

      int calls = 0;
      engine::Vec3 was = jumped;
      float scale = spark.Scale, rot = 0;
      for (int f = 0; f < 100 && obj && !obj.destroying(); ++f) {
        frames(1);
        // The spark may have gone during this frame, and reading its members after that would be
        // invalid.
        if (!obj) break;
        const engine::Vec3 at = obj.position();
        // The drift is at least 0.04 along its axis, so an unchanged position means the spark's
        // update did not run.
        if (at.x == was.x && at.y == was.y) continue;  // no call on this frame
        ++calls;
        const float along = c.axis == 1 ? at.y - was.y : at.x - was.x;
        const float across = c.axis == 1 ? at.x - was.x : at.y - was.y;
        EXPECT_GE(along, c.least - kEps);
        EXPECT_LE(along, c.most + kEps);
        EXPECT_FLOAT_EQ(across, 0);
        // Losing at least 0.02 a call, the largest spark of 0.375 falls below 0.01 after at most
        // 19 calls, which is where the limit of twenty comes from.
        EXPECT_LE(spark.Scale, scale - 0.02f + kEps) << "call " << calls;
        const float turned = obj.rotation() - rot;
        // The rotation may wrap at a full turn. Adding 360 before fmod turns a difference of -350
        // into 10, so the range of 9 to 14 degrees still applies.
        EXPECT_GE(std::fmod(turned + 360, 360.0f), 9 - kEps);
        EXPECT_LE(std::fmod(turned + 360, 360.0f), 14 + kEps);
        was = at;
        scale = spark.Scale;
        rot = obj.rotation();
      }
      // The call that took it below 0.01 removed it at the end of that frame.
      EXPECT_FALSE(obj) << "still there after " << calls << " calls";
      // The call that removed the spark was not counted, because the loop broke off before
      // comparing positions; the added 1 stands for it.
      EXPECT_LE(calls + 1, 20);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Row blast

TEST_F(StarTrailTest, EaseOutBackOvershootsByAboutFourPercentAtTwoThirds) {
  struct Case {
    float p, e;
  };
  for (const Case& c : {Case{0, 0}, Case{0.5f, 1}, Case{2.0f / 3, 1.037037f}, Case{0.9f, 1.008f}, Case{1, 1}}) {
    EXPECT_NEAR(Effect_RowBomb::easeOutBack(0, 1, c.p), c.e, 1e-5f) << c.p;
    EXPECT_NEAR(Effect_RowBomb::easeOutBack(0.5f, 2, c.p), 0.5f + 1.5f * c.e, 1e-5f) << c.p;
  }
}

TEST_F(StarTrailTest, RowBlastBandWidensOvershootsFadesAfterSixtyPercentAndGoesAtPointFourSeconds) {
  // Direction 1 lies along x; direction 2 turns the band by 90 degrees and throws the sparks along
  // y, so the checks below swap their axes.
  for (int direct : {1, 2}) {
    auto& bomb = make<Effect_RowBomb>("Effect_RowBomb", {0.4f, 1.2f, 0});
    bomb.init(direct);
    const engine::GameObject obj = bomb.gameObject();
    const engine::GameObject band = bomb.RowBomb_BG_Obj.gameObject();
    ASSERT_TRUE(band);
    EXPECT_EQ(band.parent(), obj);
    EXPECT_FLOAT_EQ(band.rotation(), direct == 2 ? 90.0f : 0.0f);
    // IntervalTimer::ID is shared by the timers, so it has to be read right after init, before
    // another timer changes it.
    const engine::GameObject timer = obj.find("Timer_" + std::to_string(IntervalTimer::ID));
    EXPECT_TRUE(timer) << "the blast's timer is its child, named by the timer count";

    // Frame 1 anchors the 0.4 s loop (Percent 0); frame 1 + k has Percent k / 24.
    float peak = 0;
    // Handles gathered over the whole blast, since early sparks may vanish before it ends.
    // Counting the children once at the end would miss them.
    std::vector<engine::GameObject> sparks;
    for (int k = 0; k < 24; ++k) {
      frames(1);
      ASSERT_TRUE(obj) << "gone early at Percent " << k << "/24";
      for (const engine::GameObject& o : board.children()) {
        // The board also holds the blast itself, so children without the spark component are
        // skipped.
        if (!o.getComponent<Effect_starDis>() || o.destroying()) continue;
        if (std::find(sparks.begin(), sparks.end(), o) == sparks.end()) sparks.push_back(o);
        // Thrown along the row, within three units of the centre at full width, and jumped a
        // little up and right since; drifting outwards at most 0.09 a call for a few calls.
        const engine::Vec3 d = o.position() - obj.position();
        const float along = direct == 1 ? d.x : d.y;
        const float across = direct == 1 ? d.y : d.x;
        // 3.12 for the throw at overshoot, 0.3 for the jump and 0.9 for ten calls of drift at 0.09
        // give 4.32.
        EXPECT_LE(std::abs(along), 3 * 1.04f + 0.3f + 0.9f);
        // Across the row the throw lies between -0.25 and 0.05, and the jump adds 0 to 0.3.
        EXPECT_GE(across, -0.25f - kEps);
        EXPECT_LE(across, 0.05f + 0.3f + kEps);
      }
      const float p = static_cast<float>(k) / 24;
      const float e = Effect_RowBomb::easeOutBack(0, 1, p);
      const engine::Vec3 s = band.localScale();
      // Only the length overshoots noticeably: x goes from 0.5 to 2 while y grows from 1 to 1.2 on
      // the same curve.
      EXPECT_NEAR(s.x, 0.5f + 1.5f * e, kEps) << k;
      EXPECT_NEAR(s.y, 1 + 0.2f * e, kEps) << k;
      peak = std::max(peak, s.x);
      const float alpha = bomb.RowBomb_BG_Obj->alpha();
      // The fade does not start smoothly. At k = 14 alpha is still 1, and at k = 15, where Percent
      // is 0.625, it is 0.375 / 0.6 = 0.625.
      EXPECT_NEAR(alpha, p > 0.6f ? (1 - p) / 0.6f : 1.0f, kEps) << k;
      if (k == 12) {
        EXPECT_NEAR(s.x, 2, kEps) << "full width at half time";
      }
      if (k == 16) {
        EXPECT_NEAR(s.x, 2.056f, 1e-3f) << "overshoot at two thirds";
      }
    }
    EXPECT_NEAR(peak, 2.056f, 1e-3f);
    EXPECT_NEAR(bomb.RowBomb_BG_Obj->alpha(), 1.0f / 24 / 0.6f, kEps) << "nearly faded on the last call";

    // One spark a call, none of them a child of the blast; one in ten is dropped at once.
    EXPECT_GE(sparks.size(), 15u);
    // The timer calls at k = 0 to 23, so 24 sparks is the most; the lower bound leaves room for
    // the ones dropped at init.
    EXPECT_LE(sparks.size(), 24u);
    frames(1);
    EXPECT_FALSE(obj) << "the blast, its band and its timer go at 0.4 s";
    EXPECT_FALSE(band);
    EXPECT_FALSE(timer);
    // Enough for the last sparks to shrink away, so that the second direction starts with no
    // sparks on the board.
    frames(60);
    EXPECT_EQ(count<Effect_starDis>(), 0) << "and the sparks soon after";
  }
}

// ---------------------------------------------------------------------------------------------
// Star ring

TEST_F(StarTrailTest, StarRingSpiralsSixteenStarsInWhileTheCentreBrightensThenFadesAndGoes) {
  auto& ring = make<Effect_StarRadius>("Effect_StarRadius", {0.3f, 0.7f, 0});
  ring.init();
  const engine::GameObject obj = ring.gameObject();
  EXPECT_DOUBLE_EQ(ring.DalayTime, 0.03);

  int calls = 0, closeCalls = 0;
  // The angle changes on each call, so comparing it with the last one separates calls from idle
  // frames.
  float angle = ring.angle;
  std::vector<engine::GameObject> stars;
  for (int f = 0; f < 300 && obj && closeCalls == 0; ++f) {
    frames(1);
    if (ring.angle == angle) continue;  // no call on this frame
    angle = ring.angle;
    ++calls;
    ASSERT_EQ(ring.NameTable.size(), 16u);
    // The first call creates the stars and the centre without placing them, so the position checks
    // start with the second.
    if (calls == 1) {
      for (const auto& [name, star] : ring.NameTable) {
        ASSERT_TRUE(star) << name;
        EXPECT_EQ(star.gameObject().parent(), obj);
        EXPECT_EQ(star.gameObject().getComponent<engine::Renderer>()->sortingLayer, "Effect");
        EXPECT_FLOAT_EQ(star.gameObject().getComponent<engine::Renderer>()->material().color.a, 0)
            << "unseen until placed";
        // Kept outside the ring, because NameTable cannot be read any more when the stars' removal
        // is checked.
        stars.push_back(star.gameObject());
      }
      ASSERT_TRUE(ring.center);
      continue;
    }
    for (int k = 1; k <= 16; ++k) {
      const engine::GameObject s = ring.NameTable.at("obj_" + std::to_string(k)).gameObject();
      const engine::Vec3 p = s.localPosition();
      EXPECT_NEAR(std::hypot(p.x, p.y), ring.radius, kEps);
      // Sixteen stars share a full turn, so neighbours are pi / 8 apart: star 1 stands at the
      // ring's angle and star 9 opposite.
      const float want = ring.angle + static_cast<float>(k - 1) * 3.1415927f / 8;
      // Taking the remainder by a full turn makes angles that differ by whole turns compare as
      // equal.
      EXPECT_NEAR(std::remainder(std::atan2(p.y, p.x) - want, 2 * 3.1415927f), 0, 1e-3f);
      EXPECT_NEAR(ring.NameTable.at("obj_" + std::to_string(k))->alpha(), ring.radius / 2.5f, kEps);
      EXPECT_FLOAT_EQ(s.localScale().x, 0.3f);
    }
    // While the radius is above 0.6 this expects a negative alpha, so the value is compared
    // unclamped. At the final radius of 0.234 it is 0.366.
    EXPECT_NEAR(ring.center->alpha(), 0.6f - ring.radius, kEps);
    // The change of handler marks the end of closing in. Setting closeCalls also ends the loop, so
    // the fade is left for the second one.
    if (ring.UpdateHandle == "UpdateEffectEnd" && closeCalls == 0) closeCalls = calls;
  }
  EXPECT_EQ(closeCalls, 18) << "the ring closes in 18 calls, about 0.54 s";
  EXPECT_EQ(calls, 18);
  EXPECT_NEAR(ring.radius, 0.234f, 1e-3f);
  ASSERT_TRUE(ring.center);
  EXPECT_NEAR(ring.center->alpha(), 0.366f, 1e-3f);
  const engine::GameObject centre = ring.center.gameObject();
  EXPECT_NEAR(centre.position().x, 0.3f, kEps);
  EXPECT_NEAR(centre.position().y, 0.7f, kEps);
  EXPECT_FLOAT_EQ(centre.localScale().x, 0.5f);

  // Then the centre fades 0.1 a call: 0.266, 0.166, 0.066, then below 0.01 and the ring goes.
  std::vector<float> fading;
  for (int f = 0; f < 60 && obj; ++f) {
    // Read before the step, so that a value is recorded only when a call changed it; -1 stands for
    // a missing centre.
    const float a = ring.center ? ring.center->alpha() : -1;
    frames(1);
    if (obj && ring.center && ring.center->alpha() != a) fading.push_back(ring.center->alpha());
  }
  EXPECT_FALSE(obj);
  for (const engine::GameObject& s : stars) EXPECT_FALSE(s) << "the stars go with the ring";
  ASSERT_EQ(fading.size(), 3u);
  EXPECT_NEAR(fading[0], 0.266f, 1e-3f);
  EXPECT_NEAR(fading[2], 0.066f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Trail

TEST_F(StarTrailTest, TrailFlightTimeFollowsTheDistanceBetweenPointFourAndOneSecond) {
  struct Case {
    float distance, seconds;
  };
  for (const Case& c : {Case{0, 0.4f}, Case{1, 0.4f}, Case{1.6f, 0.4f}, Case{2, 0.5f}, Case{3.2f, 0.8f}, Case{4, 1},
                        Case{6, 1}}) {
    EXPECT_FLOAT_EQ(TrailLine1::FlightTime(c.distance), c.seconds) << c.distance;
  }
}

// The trail object and its flying part end at different times: the trail on arrival, the flying
// part with its head half a second later.
TEST_F(StarTrailTest, TrailFliesItsHeadToTheEndTurnedAlongItsWayAndTheHeadGoesHalfASecondLater) {
  struct Case {
    engine::Vec3 from, to;
    int frames;  // of flight, 1/60 s each
  };
  // The distances are 1, 6 and about 5.83 units, so the first flight takes the minimum of 0.4 s,
  // or 24 frames, and the others the maximum of 60.
  for (const Case& c : {Case{{-1, 0, 0}, {0, 0, 0}, 24}, Case{{-2, -3, 0}, {-2, 3, 0}, 60},
                        Case{{1.5f, -2.5f, 0}, {-1.5f, 2.5f, 0}, 60}}) {
    auto& trail = make<TrailLine1>("TrailLine1");
    trail.init(c.from, c.to);
    const engine::GameObject obj = trail.gameObject();
    TrailLine_style* style = trail.TrailLineObj.get();
    ASSERT_NE(style, nullptr);
    // Handles are taken now because the trail, and with it the way to reach the style, is gone
    // once it arrives.
    const engine::GameObject flying = style->gameObject();
    const engine::GameObject head = style->TrailHeadObj;
    ASSERT_TRUE(head);
    // Having no parent is what lets the flying part outlive both the trail and the board.
    EXPECT_FALSE(flying.parent()) << "the flying part has no parent";
    EXPECT_EQ(head.parent(), flying);

    // Frame 1 anchors the flight; frame 1 + frames arrives.
    engine::Vec3 last = flying.position();
    int turns = 0;
    for (int f = 0; f < c.frames; ++f) {
      frames(1);
      ASSERT_TRUE(obj) << "arrived early, frame " << f;
      const engine::Vec3 at = flying.position();
      // tmpNum is back at 0 on the frames where the head was turned. The anchor frame is left out,
      // since nothing has moved yet.
      if (trail.tmpNum == 0 && f > 0) {
        // Just turned: the head faces from where it last turned to here.
        const float want = std::atan2(at.y - last.y, at.x - last.x) * 180 / 3.1415927f;
        // Over almost no distance the angle from atan2 means nothing, so such a turn is neither
        // checked nor counted.
        if (std::hypot(at.y - last.y, at.x - last.x) > 1e-3f) {
          EXPECT_NEAR(std::remainder(head.rotation() - want, 360.0f), 0, 0.05f) << "frame " << f;
          ++turns;
        }
        last = at;
      }
    }
    // The head turns on about every second frame; 24 frames must give at least 10 checked turns
    // and 60 frames at least 28.
    EXPECT_GE(turns, c.frames / 2 - 2);
    frames(1);
    EXPECT_FALSE(obj) << "the trail goes on arrival";
    ASSERT_TRUE(flying);
    EXPECT_NEAR(flying.position().x, c.to.x, kEps);
    EXPECT_NEAR(flying.position().y, c.to.y, kEps);
    // Half a second is 30 frames, so the head is expected after 29 and gone after 31, with one
    // frame of slack on either side.
    frames(29);
    EXPECT_TRUE(head) << "the head lingers at the end";
    frames(2);
    EXPECT_FALSE(head) << "and goes half a second after arrival";
    EXPECT_FALSE(flying);
    frames(60);
    EXPECT_EQ(count<Effect_starDis>(), 0);
  }
}

// The flight would take a full second, so after 10 frames the trail is destroyed on its way. The
// flying part must still exist one frame later and be gone within 32 frames of the loss.
TEST_F(StarTrailTest, ATrailTakenAwayInFlightStillLetsItsHeadGo) {
  auto& trail = make<TrailLine1>("TrailLine1");
  trail.init({-1, -1, 0}, {1, 3, 0});
  const engine::GameObject flying = trail.TrailLineObj.gameObject();
  frames(10);
  board.destroy();  // the page closes under it
  frames(1);
  EXPECT_TRUE(flying);
  frames(31);
  EXPECT_FALSE(flying);
}

// ---------------------------------------------------------------------------------------------
// Apart from the game

TEST_F(StarTrailTest, EffectsDrawNothingFromTheGamesRandomGenerator) {
  engine::random().seed(5);
  engine::Random same(5);
  auto& bomb = make<Effect_RowBomb>("Effect_RowBomb");
  bomb.init(1);
  make<Effect_StarRadius>("Effect_StarRadius").init();
  make<TrailLine1>("TrailLine1").init({-1, 0, 0}, {2, 3, 0});
  // With "ShowPer" 2 a spark may be dropped or kept, so the chance itself is drawn here as well as
  // the jump and size of those that stay.
  for (int i = 0; i < 20; ++i) sparkDropped(engine::makeParams({{"ShowPer", int64_t{2}}}));
  // Two seconds cover the longest effect, the trail with 1 s of flight and half a second of
  // lingering, so draws made late in an effect count too.
  frames(120);
  EXPECT_EQ(engine::random().range(0, 1000000), same.range(0, 1000000));
}

}  // namespace
}  // namespace game::test
