// Chain motion: the tick, the ball supply, the pushes along the path and the run-out.
#include "game/gameplay/BallLine.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/base/Utility.h"
#include "game/base/GameConfig.h"

namespace game {

// For example 10.5 gives 10 and 11.5 gives 12 under the default rounding mode.
int RoundWaypoint(float waypoint) { return static_cast<int>(std::nearbyint(waypoint)); }

// The multiplier is read once here, so a later change on the page alters the chain's own speed in
// EnterFrame but not these two.
BallLine::BallLine(engine::Ref<MainPage> page) : rootMovie(page) {
  const int32_t multiplier = rootMovie ? rootMovie->speedMultiplier : 1;
  pushSpeed = 6 * multiplier;
  snapSpeed = GameConfig::ballRadius2 * multiplier;
}

BallLine::~BallLine() = default;

Level* BallLine::level() const {
  MainPage* page = rootMovie.get();
  return page ? page->level.get() : nullptr;
}

void BallLine::PlaySound(int SoundId, float v, float wait) const {
  if (MainPage* page = rootMovie.get()) page->PlaySound(SoundId, v, wait);
}

// Checks neither the range nor whether the object still exists: callers test valid() and run
// DropDeadBalls first.
Ball& BallLine::at(int index) const { return *balls[static_cast<size_t>(index)]; }

engine::Vec2 BallLine::PointAt(int index) const {
  if (points.empty()) return {};
  return points[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(points.size()) - 1))];
}

void BallLine::DropDeadBalls() {
  std::erase_if(balls, [](const engine::Ref<Ball>& b) { return !b; });
}

// The order matters: waypoints move first, PlacePass turns them into positions, and shots are then
// measured against the moved chain.
void BallLine::EnterFrame() {
  Level* lvl = level();
  MainPage* page = rootMovie.get();
  if (!lvl || !page) return;
  DropDeadBalls();

  // 1. Intro.
  if (!isIntroDone && !lvl->allIntrosDone) {
    DoIntro();
    return;
  }
  // 2. Danger warning.
  DoDanger();

  // 3. Ball supply.
  const int total = lvl->GetTotalBallCount();
  // A draw of 1 repeats the rear ball's colour; -1 leaves the choice to the level through AddBall.
  auto supplyColor = [&]() -> int32_t {
    if (!balls.empty() && Utility::randRange(1, lvl->repeatOdds) == 1) return at(count() - 1).ballColor();
    return -1;
  };
  // The starting supply adds one ball per tick without looking at spacing: with numBallsStart at
  // 10 and the counter at 0, eleven balls come in. They enter at waypoint 0, and MoveBall pushes
  // those ahead one ball size apart. After that a ball enters once the rear one has cleared a full
  // ball size.
  if (numBallsStartAdded <= numBallsStart) {
    AddBall(supplyColor(), -1);
    ++numBallsStartAdded;
  } else if ((balls.empty() || at(count() - 1).waypoint >= GameConfig::ballSize) && !lvl->loseLevel &&
             !lvl->reachedScoreStop && total < page->maxBallCount) {
    AddBall(supplyColor(), -1);
  }

  // 4. End of a backward roll.
  if (backupBalls && !backupBallsWaypointReached && !balls.empty() &&
      at(0).waypoint < static_cast<float>(backupBallsToWaypoint)) {
    // Clearing the flag before the move lets the chain go forward again in this same tick.
    backupBallsWaypointReached = true;
    backupBalls = false;
  }

  // 5. The move.
  const float multiplier = static_cast<float>(page->speedMultiplier);
  // One of three moves runs per tick, and losing overrides a backward roll. Each drives a single
  // end ball and lets MoveBall carry the rest: the rear ball when going forward, the front ball
  // when going back.
  if (lvl->loseLevel) {
    pushForwardFound = false;
    pushForwardCount = -1;
    if (!balls.empty()) {
      Ball& rear = at(count() - 1);
      rear.speed = loseBallSpeed * multiplier;
      MoveBall(count() - 1, rear.waypoint + rear.speed, 1, "EnterFrame");
    }
  } else if (backupBalls) {
    pushForwardFound = false;
    pushForwardCount = -1;
    if (!balls.empty()) {
      Ball& front = at(0);
      front.speed = backupBallSpeed * multiplier;
      MoveBall(0, front.waypoint - front.speed, -1, "EnterFrame");
    }
  } else {
    float S = lvl->levelMaxSpeed * multiplier;
    // pushForwardCount still holds the previous tick's result. Ten touching balls take nine steps,
    // from -1 to 8, so index 2 is tested: the third ball of the pushed segment decides when to
    // slow down. A lone ball never raises the count, hence its separate test.
    const int slowIndex = count() - pushForwardCount;
    const float danger = static_cast<float>(dangerZone);
    if ((pushForwardCount >= 1 && valid(slowIndex) && at(slowIndex).waypoint > danger) ||
        (count() == 1 && at(0).waypoint > danger)) {
      S = lvl->levelMinSpeed * multiplier;
    }
    // S is also 0 on the tick that ends the effect, so the chain starts again one tick later.
    // MoveBall still runs with S at 0 and keeps spreading overlapping balls.
    if (slowDownBallEffectOn) {
      if (slowDownBallEffectEndTime < static_cast<float>(page->NowMs())) {
        slowDownBallEffectOn = false;
      } else {
        PlaySound(GameConfig::ClockClip, 1, 1);
      }
      S = 0;
    }
    pushForwardFound = false;
    pushForwardCount = -1;
    if (!balls.empty()) {
      Ball& rear = at(count() - 1);
      rear.speed = S;
      MoveBall(count() - 1, rear.waypoint + S, 1, "EnterFrame");
    }
  }

  // 6. Gap closing.
  SnapBalls();
  // 7. Per-ball pass.
  PlacePass();
  // 8. Insertion of shots.
  PushBalls();
}

void BallLine::PlacePass() {
  MainPage* page = rootMovie.get();
  Level* lvl = level();
  colorsInLine = MyArray{};
  const int N = static_cast<int>(points.size());
  for (int i = 0; i < count(); ++i) {
    Ball& ball = at(i);
    if (page->AnimateBall && ball.waypoint != -1 && ball._currentframe <= 47) {
      const int c = RoundWaypoint(ball.waypoint);
      // The picture advances one frame per two waypoints and repeats after 94: waypoint 100 gives
      // 6 / 2 = frame 3, and waypoint 0 is raised to frame 1. Popping balls, at frame 50, are left
      // out by the test above.
      const int frame = static_cast<int>(std::nearbyint(static_cast<float>(c % 94) / 2.0f));
      ball._currentframe = std::clamp(frame, 1, 47);
      if (c + 1 >= 0 && c + 1 < N) {
        const engine::Vec2 next = points[static_cast<size_t>(c + 1)];
        // The heading runs from where the ball still stands to the next waypoint, so it must be
        // taken before the ball is placed below.
        ball.rotation(Utility::GetAngle(ball.x(), ball.y(), next.x, next.y) - 90);
      }
    }
    if (!colorsInLine.Contains(ball.ballColor())) colorsInLine.Add(ball.ballColor());
    if (ball.waypoint <= static_cast<float>(N - GameConfig::ballRadius)) {
      if (N == 0) continue;
      const int index = std::max(0, RoundWaypoint(ball.waypoint));
      const engine::Vec2 p = PointAt(index);
      ball.SetDesignPosition(p.x, p.y);
      PowerBall* power = ball.powerUp.get();
      if (power && index > GameConfig::ballSize) {
        // After 20 seconds on the stopwatch the overlay is only flagged. Until then it is turned
        // by the path point one ball size behind, which the index test keeps inside the path.
        if (page->StopWatchTime() - power->addTime >= 20000) {
          power->goAway = true;
        } else if (!page->AnimateBall) {
          const engine::Vec2 back = PointAt(index - GameConfig::ballSize);
          power->rotation(Utility::GetAngle(ball.x(), ball.y(), back.x, back.y) + 90);
        }
      }
    } else {
      // Reached the hole.
      PlaySound(GameConfig::CurshClip, 1, 0.1f);
      if (lvl) lvl->LoseLevel();
      // This reference keeps hold of the ball so that it can still be popped once its list entry
      // is gone.
      engine::Ref<Ball> gone = balls[static_cast<size_t>(i)];
      balls.erase(balls.begin() + i);
      if (gone->_currentframe <= 47) gone->gotoAndStop2("pop");
    }
  }
}

// Appends at the rear, so the waypoint must not be ahead of the last ball's. For both arguments -1
// means default: a colour from the level, and waypoint 0.
void BallLine::AddBall(int32_t ballColor, float waypoint) {
  MainPage* page = rootMovie.get();
  if (!page) return;
  if (!balls.empty()) at(count() - 1).speed = 0;
  if (ballColor == -1) {
    Level* lvl = level();
    ballColor = lvl ? lvl->GetColor() : 0;
  }
  engine::Ref<Ball> ref = page->AddBall(2);
  Ball& ball = *ref;
  ball.ballColor(ballColor);
  float px = 0, py = 0;
  if (!path.points.empty()) Path::ParsePoint(path.points.front(), px, py);
  ball.init(px, py, rootMovie);
  ball.waypoint = waypoint == -1 ? 0 : waypoint;
  ball.speed = 0;
  balls.push_back(ref);
}

// Moves one ball and passes the move on, towards the front for a positive dir and towards the rear
// otherwise. With a ball size of 36, moving a ball to 70 pushes one at 100 ahead of it to 106,
// while one at 200 stays. Going back, a ball moved to 92 pushes one at 64 down to 56. Waypoints
// are not clamped and may fall below 0; PlacePass then draws the ball at the first point.
void BallLine::MoveBall(int32_t ballIndex, float newwaypoint, int32_t dir, const std::string& origCaller) {
  const float size = static_cast<float>(GameConfig::ballSize);
  while (valid(ballIndex)) {
    Ball& ball = at(ballIndex);
    float next = 0;
    if (dir > 0 && ballIndex > 0) {
      const float W = at(ballIndex - 1).waypoint;
      if (W > newwaypoint + size) {
        pushForwardFound = true;
        next = W;
      } else {
        next = newwaypoint + size;
      }
      // Counts the steps up to the first gap, for the slow-down test of the next tick. Pushes made
      // for shots are left out so that they don't distort it.
      if (origCaller == "EnterFrame" && !pushForwardFound) ++pushForwardCount;
    } else if (valid(ballIndex + 1)) {
      const float W = at(ballIndex + 1).waypoint;
      next = newwaypoint >= W + size ? W : newwaypoint - size;
    }
    ball.waypoint = newwaypoint;
    if (dir > 0) {
      if (ballIndex == 0) break;
      --ballIndex;
    } else {
      if (ballIndex == count() - 1) break;
      ++ballIndex;
    }
    newwaypoint = next;
  }
}

// Reveals one marker group per tick, from the last index down to 0; the tick after that ends the
// intro. Three groups thus take four ticks.
bool BallLine::DoIntro() {
  if (introArrowIndex < 0) {
    StarAry.clear();
    isIntroDone = true;
    PlaySound(GameConfig::LevelShowClip, 1, 5);
    return true;
  }
  PlaySound(GameConfig::LevelBeginClip, 1, 5);
  const auto index = static_cast<size_t>(introArrowIndex);
  if (index < arrows.size()) {
    ArrowGroup& group = arrows[index];
    if (BaseSprite* arrow = group.arrow.get()) arrow->alpha(1);
    for (auto& dot : group.dots) {
      if (BaseSprite* d = dot.get()) d->alpha(1);
    }
  }
  if (index < StarAry.size()) {
    for (auto& star : StarAry[index].stars) {
      if (engine::Animator* s = star.get()) s->setBool("show", true);
    }
  }
  --introArrowIndex;
  return false;
}

// A front ball exactly on dangerZone leaves the warning as it was. An emptied chain keeps it on
// while the level is being lost.
void BallLine::DoDanger() {
  if (balls.empty()) {
    Level* lvl = level();
    if (!lvl || !lvl->loseLevel) dangerOn = false;
    return;
  }
  const float W = at(0).waypoint;
  const float danger = static_cast<float>(dangerZone);
  if (W > danger && !dangerOn) {
    dangerOn = true;
    PlaySound(GameConfig::WarnClip, 1, 1.5f);
  } else if (W < danger) {
    dangerOn = false;
  } else if (dangerOn) {
    PlaySound(GameConfig::WarnClip, 1, 1.5f);
  }
}

// The target lies 140 waypoints before the danger zone: 500 gives 360, and 100 gives 0. EnterFrame
// ends the roll once the front ball is below it.
void BallLine::BackupBalls() {
  backupBallsWaypointReached = false;
  sentScoreStopBackup = true;
  backupBallsToWaypoint = std::max(0, dangerZone - 140);
  backupBalls = true;
}

// Drops the references without disposing of the balls. With rootMovie reset, later EnterFrame
// calls return at once.
void BallLine::clear() {
  balls.clear();
  pushBalls.clear();
  snapBalls.clear();
  arrows.clear();
  StarAry.clear();
  points.clear();
  rootMovie.reset();
}

}  // namespace game
