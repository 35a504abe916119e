// The chain's waypoint list and the intro markers along it, made from the walk of its path.
#include "game/display/Sprite.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/MainPage.h"
#include "game/gameplay/PathWalk.h"

namespace game {

void BallLine::CalculatePoints() {
  WaypointResult walk = game::CalculatePoints(path, numBallsStartPct);
  points = std::move(walk.points);
  arrows.clear();
  StarAry.clear();
  MainPage* page = rootMovie.get();
  // The page makes the markers in the order the walk drew their places.
  for (size_t g = 0; g < walk.arrows.size() && page; ++g) {
    const WaypointResult::ArrowGroup& marks = walk.arrows[g];
    const WaypointResult::StarGroup& starMarks = walk.StarAry[g];
    ArrowGroup group;
    StarGroup stars;
    group.anchor = marks.anchor;
    stars.anchor = starMarks.anchor;
    group.arrow = page->AddLevelPathDirect(marks.arrow.position.x, marks.arrow.position.y, marks.arrow.rotation, false);
    stars.stars[0] = page->AddLevelPathStar(starMarks.stars[0].position.x, starMarks.stars[0].position.y);
    for (size_t d = 0; d < 3; ++d) {
      group.dots[d] = page->AddLevelPoint(marks.dots[d].position.x, marks.dots[d].position.y, false);
      stars.stars[d + 1] = page->AddLevelPathStar(starMarks.stars[d + 1].position.x, starMarks.stars[d + 1].position.y);
    }
    arrows.push_back(group);
    StarAry.push_back(stars);
  }
  introArrowIndex = static_cast<int32_t>(arrows.size()) - 1;
  dangerZone = walk.dangerZone;
  numBallsStart = walk.numBallsStart;
}

}  // namespace game
