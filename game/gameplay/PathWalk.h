#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/Path.h"

namespace game {

// The hole stands this many waypoints before the far end of a track.
inline constexpr int kHoleFromEnd = 25;

// What BallLine.CalculatePoints takes over from the walk of its path: the waypoint list, the
// marks counted from its length, and the intro markers for the gameplay page to create.
struct WaypointResult {
  // One intro marker: which page factory makes it, where (design space) and turned how far.
  struct PathMark {
    enum class Kind { Direct, Point, Star };  // AddLevelPathDirect, AddLevelPoint, AddLevelPathStar
    Kind kind = Kind::Point;
    int32_t entry = 0;  // waypoint index it stands on
    engine::Vec2 position;
    float rotation = 0;  // design degrees; only the arrow is turned
  };
  // The arrow at `anchor` and the three dots behind it, all made hidden.
  struct ArrowGroup {
    int32_t anchor = 0;
    PathMark arrow;
    std::array<PathMark, 3> dots;
  };
  // The star on the arrow (stars[0]) and on each dot (stars[1..3]), with their "show" flag false.
  struct StarGroup {
    int32_t anchor = 0;
    std::array<PathMark, 4> stars;
  };

  std::vector<engine::Vec2> points;  // waypoint list: entry 0 is one unit from the path start
  // From the hole end towards the start. The page makes, per group: arrow, stars[0], then for
  // each dot d: dots[d], stars[d + 1]; the dot draws were made in that same order.
  std::vector<ArrowGroup> arrows;
  std::vector<StarGroup> StarAry;
  int32_t introArrowIndex = -1;  // arrows.size() - 1: the intro starts nearest the path start
  int32_t dangerZone = 0;        // N - 280
  int32_t numBallsStart = 0;     // floor(numBallsStartPct x N / 36): start supply minus one
  // Path point 0, where new balls are placed; (0, 0) when the path has no readable point.
  engine::Vec2 pathStart;

  int32_t count() const { return static_cast<int32_t>(points.size()); }
};

// The walk of BallLine.CalculatePoints: steps of one design unit from path point 0 through
// the other points, in 32-bit floats. Draws six numbers per arrow group from engine::random().
// Texts that are not two numbers are skipped (debug line "Point Error================");
// fewer than two readable points give an empty list.
WaypointResult CalculatePoints(const Path& path, float numBallsStartPct);

}  // namespace game
