/*
 * Checks how a path written as "x,y" texts becomes a row of points one unit apart, and how arrows,
 * dots, stars, the danger zone and the starting supply follow from the number of those points. The
 * path tests use the game fixture for its log capture and reset state. The remaining tests cover
 * the helpers beneath: angles, random ranges, text replacement, point parsing and the spline.
 * Expected values are worked out by hand or replayed from a seeded generator, so a change in the
 * order of random draws shows up as a failure.
 */
#include <climits>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levels/Path.h"
#include "game/gameplay/PathWalk.h"
#include "game/effects/Spline.h"
#include "game/base/Utility.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

using PathTest = test::GameTest;
using Kind = WaypointResult::PathMark::Kind;

// The texts are added unchecked and in order, so a case may contain points that cannot be read.
Path makePath(std::initializer_list<const char*> texts) {
  Path p;
  for (const char* t : texts) p.AddPoint(t);
  return p;
}

float dist(engine::Vec2 a, engine::Vec2 b) { return Utility::md(a.x, a.y, b.x, b.y); }

// Every entry one unit from the one before; entry 0 one unit from the start.
void expectUnitSpacing(const WaypointResult& r, engine::Vec2 start) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  engine::Vec2 prev = start;
  for (size_t i = 0; i < r.points.size(); ++i) {
    ASSERT_NEAR(dist(prev, r.points[i]), 1.0f, 1e-4f) << "entry " << i;
    prev = r.points[i];
  }
}

// The start is not an entry, and the walk ends once it is within one unit of the end. A length of
// 10 gives 9 entries, and (0, 0) to (-7.5, -10) is 12.5 long and gives 13 - 1 = 12.
TEST_F(PathTest, StraightWalkGivesCeilOfLengthMinusOneEntries) {
  struct Case {
    const char* from;
    const char* to;
    int entries;
  };
  const Case cases[] = {
      {"0,0", "10,0", 9},          {"0,0", "10.5,0", 10},      {"0,0", "0,-10", 9},
      {"5,5", "5,15.5", 10},       {"0,0", "-10,0", 9},        {"0,0", "6,8", 9},
      {"-53.55,100.3", "61.45,100.3", 114},                    {"0,0", "-7.5,-10", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const Path path = makePath({c.from, c.to});
    const std::vector<engine::Vec2> ends = path.ParsedPoints();
    const WaypointResult r = CalculatePoints(path, 0);
    ASSERT_EQ(r.count(), c.entries);
    expectUnitSpacing(r, ends[0]);
    EXPECT_LE(dist(r.points.back(), ends[1]), 1.0f);
    // On the segment: the distances to both ends add up to its length.
    const float length = dist(ends[0], ends[1]);
    // The two distances add up to the length only for a point on the segment; any point off it
    // makes the sum larger.
    for (const engine::Vec2& p : r.points) {
      ASSERT_NEAR(dist(ends[0], p) + dist(p, ends[1]), length, 1e-3f);
    }
  }
}

TEST_F(PathTest, CornerIsCutFromWhereTheWalkerStands) {
  const WaypointResult r = CalculatePoints(makePath({"0,0", "10,0", "10,10"}), 0);
  expectUnitSpacing(r, {0, 0});
  // Within one unit of the corner at (9, 0): the next step already heads for (10, 10).
  ASSERT_GT(r.count(), 10);
  EXPECT_NEAR(r.points[8].x, 9.0f, 1e-5f);
  EXPECT_NEAR(r.points[8].y, 0.0f, 1e-5f);
  // From (9, 0) the way to (10, 10) is (1, 10), about 10.05 long, so the next entry is near (9.1,
  // 0.995). The corner (10, 0) itself never becomes an entry.
  const float len = std::sqrt(1.0f + 100.0f);
  EXPECT_NEAR(r.points[9].x, 9.0f + 1.0f / len, 1e-5f);
  EXPECT_NEAR(r.points[9].y, 10.0f / len, 1e-5f);
  for (const engine::Vec2& p : r.points) EXPECT_LE(p.x, 10.0f + 1e-4f);
  EXPECT_LE(dist(r.points.back(), {10, 10}), 1.0f);
}

TEST_F(PathTest, TargetAdvancesAtMostOncePerStep) {
  // (5.5, 0) and (4.8, 0) each come within a unit of the walker; each takes one step of its
  // own, so the walk goes back one unit before heading on.
  const WaypointResult r = CalculatePoints(makePath({"0,0", "5,0", "5.5,0", "4.8,0", "10,0"}), 0);
  // At 4 the target (5, 0) is reached and at 5 the target (5.5, 0). The step towards 4.8 then
  // leads back to 4, from where the walker heads for 10 and stops at 9.
  const std::vector<float> xs = {1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(r.count(), static_cast<int>(xs.size()));
  for (size_t i = 0; i < xs.size(); ++i) {
    EXPECT_NEAR(r.points[i].x, xs[i], 1e-4f) << "entry " << i;
    EXPECT_NEAR(r.points[i].y, 0.0f, 1e-4f) << "entry " << i;
  }
}

TEST_F(PathTest, UnreadablePointsAndPointsOnTheWalkerAreSkipped) {
  // The checks at the end read the messages back from `logLines`; the fixture's TearDown switches
  // debug off again.
  engine::log::setDebug(true);
  struct Case {
    std::vector<const char*> texts;
    int entries;
  };
  // Skipped points leave no gap: the first case walks from (0, 0) straight to (10, 0), hence the 9
  // entries. With fewer than two readable points there is nothing to walk.
  const Case cases[] = {
      {{"0,0", "junk", "5", "1,2,3", "nan,0", "inf,1", "10,0"}, 9},
      // The walker stands exactly on (0, -4) when it turns to it: no heading, no NaN entries.
      {{"0,0", "0,-4.5", "0,-4", "0,-10"}, 9},
      {{"0,0", "0,0", "10,0"}, 9},
      {{"0,0"}, 0},
      {{"x,y", "10,0"}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.empty() ? "" : c.texts.back());
    Path path;
    for (const char* t : c.texts) path.AddPoint(t);
    const WaypointResult r = CalculatePoints(path, 1);
    ASSERT_EQ(r.count(), c.entries);
    for (const engine::Vec2& p : r.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // An empty walk still gives defined marks: the danger zone is 0 - 280, and -1 says that there
    // is no intro arrow.
    if (c.entries == 0) {
      EXPECT_EQ(r.introArrowIndex, -1);
      EXPECT_EQ(r.dangerZone, -280);
      EXPECT_EQ(r.numBallsStart, 0);
    }
  }
  EXPECT_TRUE(logged("Point Error================junk"));
  EXPECT_TRUE(logged("Point Error================1,2,3"));
}

TEST_F(PathTest, MarksFollowFromTheWaypointCount) {
  struct Case {
    const char* end;  // walked from (0, 0) along y = 0
    float pct;
    int N;
    int numBallsStart;
    std::vector<int> anchors;
  };
  // The anchors start at N - 65 and go down in steps of 50 for as long as they are at least 50.
  // For N = 399 that is 334 down to 84, and 34 is dropped; N = 114 would start at 49 and gets
  // none. The supply agrees with N * pct / 36 rounded down: 399 * 0.5 / 36 is about 5.54, so 5.
  const Case cases[] = {
      {"115,0", 0.5f, 114, 1, {}},
      {"116,0", 0.5f, 115, 1, {50}},
      {"165,0", 0.3f, 164, 1, {99}},
      {"166,0", 0.3f, 165, 1, {100, 50}},
      {"400,0", 0.5f, 399, 5, {334, 284, 234, 184, 134, 84}},
      {"2001,0", 0.5f, 2000, 27, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    const WaypointResult r = CalculatePoints(makePath({"0,0", c.end}), c.pct);
    ASSERT_EQ(r.count(), c.N);
    EXPECT_EQ(r.dangerZone, c.N - 280);
    EXPECT_EQ(r.numBallsStart, c.numBallsStart);
    EXPECT_EQ(r.pathStart, (engine::Vec2{0, 0}));
    if (c.N == 2000) continue;  // too many groups to list; only the supply is of interest
    ASSERT_EQ(r.arrows.size(), c.anchors.size());
    ASSERT_EQ(r.StarAry.size(), c.anchors.size());
    // The groups run from the hole end back to the start, so the intro arrow is the last one,
    // nearest the start.
    EXPECT_EQ(r.introArrowIndex, static_cast<int>(c.anchors.size()) - 1);
    for (size_t i = 0; i < c.anchors.size(); ++i) {
      const auto& group = r.arrows[i];
      const auto& stars = r.StarAry[i];
      EXPECT_EQ(group.anchor, c.anchors[i]);
      EXPECT_EQ(stars.anchor, c.anchors[i]);
      EXPECT_EQ(group.arrow.kind, Kind::Direct);
      EXPECT_EQ(group.arrow.entry, c.anchors[i]);
      EXPECT_EQ(group.arrow.position, r.points[static_cast<size_t>(c.anchors[i])]);
      // Along the direction of travel; the float drift of y may give it as -270.
      EXPECT_NEAR(std::remainder(group.arrow.rotation - 90.0f, 360.0f), 0.0f, 1e-3f);
      // Stars and arrows share their places: star 0 sits on the arrow and stars 1 to 3 on the
      // dots, so both rows must come from the same draws.
      EXPECT_EQ(stars.stars[0].position, group.arrow.position);
      int previous = group.anchor;
      for (size_t d = 0; d < 3; ++d) {
        EXPECT_EQ(group.dots[d].kind, Kind::Point);
        EXPECT_EQ(stars.stars[d + 1].kind, Kind::Star);
        EXPECT_EQ(stars.stars[d + 1].position, group.dots[d].position);
        EXPECT_EQ(group.dots[d].position, r.points[static_cast<size_t>(group.dots[d].entry)]);
        EXPECT_LT(group.dots[d].entry, previous);  // behind the arrow, each behind the last
        previous = group.dots[d].entry;
      }
      // The farthest case: the first dot counts from anchor - 2, two full steps of 6 + 8 take off
      // 28, and half of the last offset takes off 3, together 33.
      EXPECT_GE(group.dots[2].entry, group.anchor - 33);
    }
  }
}

TEST_F(PathTest, DotDrawsComeInReplayOrder) {
  // Per dot, gap g = randRange(5, 8) then offset h = randRange(2, 6); groups from the hole
  // end; exactly six draws per group.
  constexpr uint32_t kSeed = 20240611;
  engine::random().seed(kSeed);
  const WaypointResult r = CalculatePoints(makePath({"0,0", "400,0"}), 0.5f);
  ASSERT_EQ(r.arrows.size(), 6u);

  // A second generator with the same seed replays the draws without disturbing the shared one.
  engine::Random replay(kSeed);
  for (const auto& group : r.arrows) {
    int f = group.anchor - 2;
    for (const auto& dot : group.dots) {
      // `range` excludes its upper end, so (5, 9) matches randRange(5, 8). The gap has to be drawn
      // before the offset although it is used only for the next dot.
      const int g = replay.range(5, 9);
      const int h = replay.range(2, 7);
      // Whole-number division drops the half: with f = 332 and h = 5 the entry is 659 / 2 = 329.
      // With g = 6 the next dot then counts from 321.
      EXPECT_EQ(dot.entry, (2 * f - h) / 2);
      f = f - h - g;
    }
  }
  // The next draws agree only if the walk took exactly 36 numbers, six for each of the six groups.
  EXPECT_EQ(engine::random().range(0, 1 << 30), replay.range(0, 1 << 30));
}

TEST(UtilityTest, GetAngleQuadrants) {
  struct Case {
    float xs, ys, xt, yt, angle;
  };
  // 0 points up and angles grow clockwise, with y downwards. Results are not brought into one
  // range: towards (10, 10) the answer is -225, the same direction as 135, so callers should not
  // compare raw angles.
  const Case cases[] = {
      {0, 0, 10, 0, 90},     {0, 0, 0, -10, 0},    {0, 0, -10, 0, 270},  {0, 0, 10, 10, -225},
      {0, 0, -10, -10, -45}, {0, 0, 10, -10, 45},  {0, 0, 0, 10, 180},   {0, 0, -10, 10, 225},
      {5, 5, 6, 5 - 1.7320508f, 30},               {3, 3, 3 - 1.7320508f, 4, 240},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Utility::GetAngle(c.xs, c.ys, c.xt, c.yt), c.angle, 1e-3f)
        << "(" << c.xs << "," << c.ys << ") -> (" << c.xt << "," << c.yt << ")";
  }
  EXPECT_EQ(Utility::GetAngle(0, 0, 0, -10), 0.0f);  // a vertical step is 90 exactly
  EXPECT_EQ(Utility::GetAngle(0, 0, 0, 10), 180.0f);
  // Equal points have no direction, so a caller has to deal with NaN itself.
  EXPECT_TRUE(std::isnan(Utility::GetAngle(4, 4, 4, 4)));
}

TEST(UtilityTest, RandRangeIncludesBothEnds) {
  engine::random().seed(7);
  struct Case {
    int min, max;
  };
  // The last range ends at INT_MAX, where forming an exclusive upper bound as max + 1 would
  // overflow an int. The range 3 to 3 must give its single value.
  const Case cases[] = {{5, 8}, {2, 6}, {0, 2}, {3, 3}, {-2, 1}, {INT_MAX - 2, INT_MAX}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Utility::randRange(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
      seen.insert(v);
    }
    // With at most four values and 2000 draws, each value is practically certain to appear; the
    // fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min) + 1) << c.min << ".." << c.max;
  }
}

TEST(UtilityTest, DistanceAndReplace) {
  EXPECT_EQ(Utility::md(1, 1, 4, 5), 5.0f);
  EXPECT_EQ(Utility::md(-3, 2, -3, 2), 0.0f);
  struct Case {
    const char *all, *search, *with, *result;
  };
  // The search runs from left to right without overlaps, so "aaa" becomes "ba". Inserted text is
  // not searched again, otherwise replacing "a" by "aa" would never end.
  const Case cases[] = {
      {"a-b-c", "-", "+", "a+b+c"}, {"aaa", "aa", "b", "ba"},  {"a.b", "a", "aa", "aa.b"},
      {"abc", "", "x", "abc"},      {"", "a", "b", ""},        {"xyz", "xyz", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::replace(c.all, c.search, c.with), c.result);
}

TEST(PathPointTest, ReadsTwoNumbers) {
  struct Case {
    const char* text;
    bool ok;
    float x, y;
  };
  const Case cases[] = {
      {"-53.55,100.3", true, -53.55f, 100.3f}, {"122,7", true, 122, 7}, {" 1.5 , +2 ", true, 1.5f, 2},
      {"1,2,3", false, 0, 0}, {"12", false, 0, 0},  {"1,", false, 0, 0}, {",1", false, 0, 0},
      {"1a,2", false, 0, 0},  {"inf,0", false, 0, 0}, {"0,nan", false, 0, 0},
  };
  for (const Case& c : cases) {
    // The start values of -1 show that a refused text sets both outputs to 0 instead of leaving
    // them alone.
    float x = -1, y = -1;
    EXPECT_EQ(Path::ParsePoint(c.text, x, y), c.ok) << c.text;
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
  }
}

TEST(SplineTest, ThreeKeys) {
  const Spline line(0, 10, 20);
  EXPECT_EQ(line.getSectors(), 2.0f);
  // Index 1 of a key is its tangent. On evenly rising keys each tangent equals the step of 10, at
  // the ends as well.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(line.Get2Keys(i, 1), 10.0f);
  struct Case {
    float keys[3];
    float t, point, gradient;
  };
  // Two segments share 0 to 1, so t = 0.25 is the middle of the first. For the keys 0, 10, 0 the
  // tangents are 10 at the start and 0 at the peak, giving 5 + 10 / 8 = 6.25. The gradient is
  // measured per segment, not per unit of t.
  const Case cases[] = {
      {{0, 10, 20}, 0, 0, 10},     {{0, 10, 20}, 0.25f, 5, 10}, {{0, 10, 20}, 0.5f, 10, 10},
      {{0, 10, 0}, 0.25f, 6.25f, 12.5f},                        {{0, 10, 0}, 0.75f, 6.25f, -12.5f},
  };
  for (const Case& c : cases) {
    const Spline s(c.keys[0], c.keys[1], c.keys[2]);
    EXPECT_NEAR(s.getPoint(c.t), c.point, 1e-5f) << c.keys[1] << " at " << c.t;
    EXPECT_NEAR(s.getGlobalGradient(c.t), c.gradient, 1e-5f) << c.keys[1] << " at " << c.t;
  }
  EXPECT_EQ(line.getPoint(1), 20.0f);
  EXPECT_EQ(Spline(3, -7, 11).getPoint(1), 11.0f);
  // Outside 0..1 (an overshooting easing) the curve rests at its end keys.
  EXPECT_EQ(line.getPoint(-0.5f), 0.0f);
  EXPECT_EQ(line.getPoint(1.5f), 20.0f);
  // NaN must not reach the choice of a segment; it gives the first key.
  EXPECT_EQ(line.getPoint(std::nanf("")), 0.0f);
}

TEST(SplineTest, CycledAndSingleSegment) {
  Spline s;
  s.addKey(0);
  s.addKey(10);
  s.addKey(20);
  EXPECT_EQ(s.Get2Keys(1, 1), 10.0f);  // a new key's tangent starts as its value
  // Closing the curve appends a copy of the first key, which makes three segments.
  s.Calculate(true);
  ASSERT_EQ(s.getSectors(), 3.0f);
  // Each tangent is half the difference of its neighbours around the loop: (10 - 20) / 2 = -5 for
  // key 0 and (20 - 0) / 2 = 10 for key 1. The appended key repeats the tangent of key 0, so the
  // loop closes smoothly.
  const float tangents[] = {-5, 10, -5, -5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Get2Keys(i, 1), tangents[i]) << i;
  EXPECT_EQ(s.Get2Keys(3, 0), 0.0f);
  s.Set2Keys(1, 0, 4);
  EXPECT_EQ(s.Get2Keys(1, 0), 4.0f);
  // An index past the last key reads as 0 instead of reaching outside the list.
  EXPECT_EQ(s.Get2Keys(9, 0), 0.0f);

  // The arguments are start, end, start tangent, end tangent and position. Flat tangents give the
  // midpoint 5 with a slope of 1.5 * 10 = 15; at position 1 the end value 8 and end tangent 3 come
  // out exactly.
  EXPECT_EQ(Spline::SplineInterpolation(0, 10, 0, 0, 0.5f), 5.0f);
  EXPECT_EQ(Spline::GetGradient(0, 10, 0, 0, 0.5f), 15.0f);
  EXPECT_EQ(Spline::SplineInterpolation(2, 8, 1, 3, 1), 8.0f);
  EXPECT_EQ(Spline::GetGradient(2, 8, 1, 3, 1), 3.0f);
}

}  // namespace
}  // namespace game
