#include "game/gameplay/PathWalk.h"

#include <algorithm>
#include <cmath>

#include "game/base/Utility.h"
#include "game/base/GameConfig.h"

namespace game {

namespace {

constexpr int kStepLimit = 99999999;
constexpr int kFirstArrowFromEnd = 65;
constexpr int kArrowSpacing = 50;
// Keeps the dots behind an arrow inside the list: with anchor 50 and the largest draws (8 and 6),
// the third dot still lands on entry 17.
constexpr int kMinArrowAnchor = 50;
constexpr int kDangerFromEnd = 280;

// Trigonometry in double, rounded once to float, so results do not hang on a float libm.
float sinDeg(float h) { return static_cast<float>(std::sin(static_cast<double>(h * kDegToRad))); }
float cosDeg(float h) { return static_cast<float>(std::cos(static_cast<double>(h * kDegToRad))); }

using PathMark = WaypointResult::PathMark;

PathMark mark(PathMark::Kind kind, const std::vector<engine::Vec2>& points, int entry, float rotation = 0) {
  return {kind, entry, points[static_cast<size_t>(entry)], rotation};
}

}  // namespace

WaypointResult CalculatePoints(const Path& path, float numBallsStartPct) {
  WaypointResult out;
  const std::vector<engine::Vec2> pts = path.ParsedPoints();
  if (!pts.empty()) out.pathStart = pts.front();

  if (pts.size() >= 2) {
    engine::Vec2 P = pts[0];
    engine::Vec2 T = pts[1];
    float H = Utility::GetAngle(P.x, P.y, T.x, T.y);
    size_t k = 1;
    const size_t last = pts.size() - 1;
    // The bound only stops a walk that never gets within one unit of its target; normally the
    // break at the last point ends it.
    for (int step = -1; step < kStepLimit; ++step) {
      if (Utility::md(P.x, P.y, T.x, T.y) <= 1) {
        if (k == last) break;
        ++k;
        T = pts[k];
        H = Utility::GetAngle(P.x, P.y, T.x, T.y);
      }
      // A target on the walker itself has no heading: this step only moves the target on,
      // where NaN would poison every later entry.
      if (std::isnan(H)) continue;
      // Heading 0 lowers y and heading 90 raises x, so headings run clockwise from up.
      P.x = P.x + sinDeg(H);
      P.y = P.y - cosDeg(H);
      out.points.push_back(P);
    }
  }

  const int N = out.count();
  const int ballSize = GameConfig::ballSize;
  // With N = 200 the anchors are 135 and 85; below 115 entries no group is made and
  // introArrowIndex stays -1.
  for (int a = N - kFirstArrowFromEnd; a >= kMinArrowAnchor; a -= kArrowSpacing) {
    WaypointResult::ArrowGroup group;
    WaypointResult::StarGroup stars;
    group.anchor = a;
    stars.anchor = a;
    const engine::Vec2 from = out.points[static_cast<size_t>(std::max(0, a - ballSize))];
    const engine::Vec2 at = out.points[static_cast<size_t>(a)];
    group.arrow = mark(PathMark::Kind::Direct, out.points, a, Utility::GetAngle(from.x, from.y, at.x, at.y));
    stars.stars[0] = mark(PathMark::Kind::Star, out.points, a);
    int f = a - 2;
    for (size_t d = 0; d < 3; ++d) {
      const int g = Utility::randRange(5, 8);
      const int h = Utility::randRange(2, 6);
      // The middle of a dash h entries long that ends at f: f = 48 and h = 4 give 46, then g = 6
      // moves f to 38.
      const int entry = (2 * f - h) / 2;
      group.dots[d] = mark(PathMark::Kind::Point, out.points, entry);
      stars.stars[d + 1] = mark(PathMark::Kind::Star, out.points, entry);
      f = f - h - g;
    }
    out.arrows.push_back(group);
    out.StarAry.push_back(stars);
  }

  out.introArrowIndex = static_cast<int32_t>(out.arrows.size()) - 1;
  out.dangerZone = N - kDangerFromEnd;
  // For example, 1000 waypoints, a share of 0.5 and a ball size of 36 give 13.
  const float start = std::floor(numBallsStartPct * static_cast<float>(N) / static_cast<float>(ballSize));
  // A share that is not a number (or absurd) starts no supply rather than an undefined count.
  out.numBallsStart = start >= -1e9f && start <= 1e9f ? static_cast<int32_t>(start) : 0;
  return out;
}

}  // namespace game
