#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/components.h"
#include "game/gameplay/MyArray.h"
#include "game/levels/Path.h"

namespace game {

class MainPage;
class Level;
class Ball;
class BaseSprite;

// A shot working its way into the chain.
struct PushEntry {
  engine::Ref<Ball> ball;
  int32_t hitIndex = 0;        // index of the ball that was hit, at the time of the hit
  float lastDistance = -1;     // distance to the target point at the previous tick
};

// A gap waiting to close.
struct SnapEntry {
  int32_t frontIndex = 0;      // front ball of the segment that moves back
  int32_t behindIndex = 0;     // front ball of the segment behind the gap
  float targetWaypoint = 0;    // waypoint of the ball behind the gap when queued, plus 36
};

// Intro markers: an arrow and three dots, and the stars on them.
struct ArrowGroup {
  int32_t anchor = 0;
  engine::Ref<BaseSprite> arrow;
  std::array<engine::Ref<BaseSprite>, 3> dots;
};
struct StarGroup {
  int32_t anchor = 0;
  std::array<engine::Ref<engine::Animator>, 4> stars;
};

// One chain of balls on one path. Balls are listed front first (largest waypoint first); a
// ball's position is a float index into the waypoint list and speeds are waypoints per tick.
class BallLine {
 public:
  explicit BallLine(engine::Ref<MainPage> rootMovie);
  ~BallLine();
  BallLine(const BallLine&) = delete;
  BallLine& operator=(const BallLine&) = delete;

  engine::Ref<MainPage> rootMovie;
  std::vector<engine::Vec2> points;  // waypoint list, design space
  std::vector<SnapEntry> snapBalls;
  std::vector<PushEntry> pushBalls;
  int32_t combo = 1;
  std::vector<engine::Ref<Ball>> balls;
  int32_t myIndex = 0;
  int32_t pushSpeed = 6;
  int32_t snapSpeed = 15;
  std::vector<ArrowGroup> arrows;
  std::vector<StarGroup> StarAry;
  bool dangerOn = false;
  bool sentScoreStopBackup = false;
  int32_t pushForwardCount = -1;
  bool pushForwardFound = false;
  bool slowDownBallEffectOn = false;
  float slowDownBallEffectEndTime = 0;
  bool isIntroDone = false;
  Path path;
  float numBallsStartPct = 0;
  int32_t introArrowIndex = -1;
  int32_t dangerZone = 0;
  int32_t numBallsStart = 0;
  bool backupBallsWaypointReached = false;
  int32_t backupBallsToWaypoint = 0;
  bool backupBalls = false;
  int32_t numBallsStartAdded = 0;
  float loseBallSpeed = 40;
  float backupBallSpeed = 8;
  float lastRemovedWaypoint = 0;
  MyArray colorsInLine;

  // Path geometry.
  void CalculatePoints();

  // Motion (one gameplay tick and its parts).
  void EnterFrame();
  void AddBall(int32_t ballColor, float waypoint);
  void MoveBall(int32_t ballIndex, float newwaypoint, int32_t dir, const std::string& origCaller);
  bool DoIntro();
  void DoDanger();
  void BackupBalls();
  void clear();

  // Insertion and gap closing.
  void PushBalls();
  void CheckSnap();
  void SnapBalls();

  // Matching, removal and power balls. `caller` is "PushBalls" or empty.
  bool CheckRemove(engine::Ref<Ball> ball, const std::string& caller);
  void AddPowerUp();

  // The waypoint entry of a rounded index, clamped to the list; (0, 0) for an empty list.
  engine::Vec2 PointAt(int index) const;
  int count() const { return static_cast<int>(balls.size()); }
  Ball& at(int index) const;
  bool valid(int index) const { return index >= 0 && index < count(); }

 private:
  Level* level() const;
  void PlaySound(int SoundId, float v, float wait) const;
  void PlacePass();
  void ApplyPower(Ball& ball);
  // Drops balls whose objects are already gone (the page is closing).
  void DropDeadBalls();
};

// Waypoints are rounded to the nearest entry, an exact half to the even neighbour.
int RoundWaypoint(float waypoint);

}  // namespace game
