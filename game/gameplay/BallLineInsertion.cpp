// Shot insertion and gap closing.
#include <cmath>

#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/base/Utility.h"
#include "game/base/GameConfig.h"

namespace game {

namespace {
constexpr float kArrival = 5;  // a shot this close to its target point is inserted
}  // namespace

// Flies each shot in a straight line to its place beside the ball it hit, while the balls ahead
// are pushed on to open a slot.
void BallLine::PushBalls() {
  const float size = static_cast<float>(GameConfig::ballSize);
  const float speed = static_cast<float>(pushSpeed);
  size_t e = 0;
  while (e < pushBalls.size()) {
    // A pending shot restarts the combo, so if it makes a match, a further match from the closing
    // gap counts as combo 2.
    combo = 1;
    Ball* shot = pushBalls[e].ball.get();
    if (!shot) {
      // The shot's object is gone (page closing): nothing left to insert.
      pushBalls.erase(pushBalls.begin() + static_cast<std::ptrdiff_t>(e));
      continue;
    }
    const int h = pushBalls[e].hitIndex;
    const bool front = shot->closeToFront;
    // The ball to push: for a shot going in front it is the one ahead of the hit ball, or the hit
    // ball itself at index 0; otherwise it is the hit ball.
    const int i = front && h >= 1 ? h - 1 : h;
    Ball* behind = nullptr;
    if (valid(i + 1)) {
      behind = &at(i + 1);
    } else if (!valid(i)) {
      return;
    }
    if (!valid(h)) return;

    const float W = at(h).waypoint;
    const float T = front ? W + size : W - size + static_cast<float>(GameConfig::ballRadius2);
    const engine::Vec2 target = PointAt(RoundWaypoint(T));
    const float D = Utility::md(shot->x(), shot->y(), target.x, target.y);
    const float last = pushBalls[e].lastDistance;

    // A growing distance means that the shot has passed its closest point, as one step can jump
    // over the arrival radius. -1 marks a first tick with nothing to compare.
    if (D < kArrival || (last != -1 && last < D)) {
      shot->alpha(1);
      at(i).speed = 0;
      engine::Ref<Ball> inserted = pushBalls[e].ball;
      // Larger waypoints come first in the list, so a front shot takes the hit ball's index and
      // the other goes one after it.
      if (front) {
        shot->waypoint = W + size;
        balls.insert(balls.begin() + h, inserted);
      } else {
        shot->waypoint = W - size;
        balls.insert(balls.begin() + h + 1, inserted);
      }
      pushBalls.erase(pushBalls.begin() + static_cast<std::ptrdiff_t>(e));
      CheckRemove(inserted, "PushBalls");
      // The entry that moved into this place waits for the next tick.
      ++e;
      continue;
    }

    pushBalls[e].lastDistance = D;
    const bool makeRoom = front ? T - at(i).waypoint < size : (behind && T - behind->waypoint < size);
    if (makeRoom) {
      Ball& neighbour = at(i);
      neighbour.speed = speed;
      // Stops once a full slot is open. With the hit ball resting at 100, a front shot aims at
      // 136; at speed 6 the ball ahead is pushed from 136 up to 172, since 178 would exceed the
      // limit.
      if (neighbour.waypoint + speed - T <= size) MoveBall(i, neighbour.waypoint + speed, 1, "PushBalls");
    }
    shot->waypoint = T;
    const float heading = Utility::GetAngle(shot->x(), shot->y(), target.x, target.y) * kDegToRad;
    // Angle 0 points towards smaller y and 90 towards larger x.
    shot->SetDesignPosition(shot->x() + std::sin(heading) * speed, shot->y() - std::cos(heading) * speed);
    ++e;
  }
}

// Queues gaps whose two edge balls share a colour. With waypoints 300, 200, 164 and 100 and a
// match between the last two, the entry is front 1, behind 3, target 136.
void BallLine::CheckSnap() {
  const float reach = static_cast<float>(GameConfig::ballSize + 1);
  DropDeadBalls();
  int a = count() - 2;
  while (a >= 0) {
    const Ball& A = at(a);
    const Ball& B = at(a + 1);
    if (A.waypoint - B.waypoint > reach && A.ballColor() == B.ballColor()) {
      int b = a;
      while (b - 1 >= 0 && at(b - 1).waypoint - at(b).waypoint <= reach) --b;
      snapBalls.push_back({b, a + 1, B.waypoint + static_cast<float>(GameConfig::ballSize)});
      a = b - 2;
    } else {
      --a;
    }
  }
}

void BallLine::SnapBalls() {
  if (snapBalls.empty()) return;
  const SnapEntry entry = snapBalls.front();
  const int b = entry.frontIndex;
  const int r = entry.behindIndex;
  if (!valid(b)) return;
  Ball& lead = at(b);
  Ball& tail = r - 1 >= 0 && r <= count() ? at(r - 1) : lead;
  lead.speed = static_cast<float>(-snapSpeed);
  float X = entry.targetWaypoint;
  const float size = static_cast<float>(GameConfig::ballSize);
  // A higher combo drives the segment further back, pushing the balls behind it: a target of 136
  // becomes 100 at combo 2 and 64 at combo 3.
  if (combo >= 2) X = X + size - static_cast<float>(combo) * size;
  if (tail.waypoint > X) {
    MoveBall(b, lead.waypoint - static_cast<float>(snapSpeed), -1, "SnapBalls");
  } else {
    lead.speed = 0;
    engine::Ref<Ball> closing(&tail);
    // The entry goes first because CheckRemove may queue new gaps. The empty caller makes a match
    // score as a combo.
    snapBalls.erase(snapBalls.begin());
    CheckRemove(closing, "");
  }
}

}  // namespace game
