// Matching of runs, their removal and scoring, and power balls.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/base/Utility.h"
#include "game/base/GameConfig.h"

namespace game {

namespace {
constexpr int kRunMin = 3;
// The multiplier starts with the fifth shot in a row that makes a match.
constexpr int kChainBonusFrom = 5;
constexpr float kLabelRise = 60;         // labels of power balls show this far above the ball
constexpr int kRiptideDistance = 400;    // a backwards ball rolls the chain back this far
constexpr float kSlowDownMs = 5000;
}  // namespace

// Removes the run of touching, equally coloured balls around the given one if it has at least
// three, and returns whether it did.
bool BallLine::CheckRemove(engine::Ref<Ball> ballRef, const std::string& caller) {
  Level* lvl = level();
  const Ball* ball = ballRef.get();
  if (!ball || !lvl) return false;
  DropDeadBalls();

  // 1. The run around the ball.
  const float touch = GameConfig::ballRadiusRadius + static_cast<float>(2 * GameConfig::ballRadius);
  const int32_t color = ball->ballColor();
  std::vector<int> run;
  bool holdsBall = false;
  // A colour change or a gap ends a run. One that ended before reaching the ball is discarded;
  // once the ball is in, the first break stops the search.
  for (int i = 0; i < count(); ++i) {
    const Ball& X = at(i);
    const Ball& Y = i == 0 ? X : at(i - 1);
    if (X.ballColor() == color) {
      if (i == 0 || Y.waypoint - X.waypoint <= touch || Y.ballColor() != X.ballColor()) {
        run.push_back(i);
        if (&X == ball) holdsBall = true;
      } else {
        if (holdsBall) break;
        run.assign(1, i);
        holdsBall = &X == ball;
      }
    } else {
      if (holdsBall) break;
      run.clear();
    }
  }

  // 2. No run.
  const int n = static_cast<int>(run.size());
  if (n < kRunMin) {
    // A shot without a match breaks the series, while a gap that closes without one leaves it
    // alone.
    if (caller == "PushBalls") lvl->chainBonus = 0;
    combo = 0;
    CheckSnap();
    return false;
  }

  // 3. Points.
  const int32_t base = 10 * n;
  int32_t points = base;
  int32_t number = 0;
  std::string label;
  if (caller == "PushBalls") {
    // Three balls score 30 for each of the first four matching shots, then 30 * 5 = 150 for the
    // fifth.
    const int32_t C = ++lvl->chainBonus;
    if (C >= kChainBonusFrom) {
      points = base * C;
      label = "Chain";
      number = C;
    }
  } else {
    // Three balls score 30 at combo 0, and 30 * 2 = 60 at combo 1, which then shows as combo 2.
    const int32_t c = combo;
    if (c >= 1) points = base * (c + 1);
    combo = c + 1;
    if (combo >= 2) {
      label = "Combo";
      number = combo;
    }
  }

  // 4. Take the run out, rearmost first; the middle ball carries the points.
  const int middle = static_cast<int>(std::nearbyint(static_cast<float>(n - 1) / 2.0f));
  // Going from the rear keeps the smaller indexes in run correct after each erase. Halves round to
  // even, so four balls put the points on position 2, and so do six.
  for (int p = n - 1; p >= 0; --p) {
    const int index = run[static_cast<size_t>(p)];
    engine::Ref<Ball> ref = balls[static_cast<size_t>(index)];
    Ball& removed = *ref;
    // Position 0 is the front ball of the run.
    if (p == 0) removed.snapMe = true;
    if (p == middle) {
      removed.comboNum = number;
      removed.newPoints = points;
      removed.pointsDisplay = label;
    }
    if (removed._currentframe < 48) removed.gotoAndStop2("pop");
    // Must be set before ApplyPower, which passes it on to the blast.
    removed.ballLineIndex = myIndex;
    // The ball must still be listed here, because the backwards type reads at(0) and this may be
    // the last ball left.
    if (removed.powerUp) ApplyPower(removed);
    lastRemovedWaypoint = removed.waypoint;
    balls.erase(balls.begin() + index);
  }

  // 5. Sounds.
  PlaySound(GameConfig::CurshClip, 1, 0);
  // Combos 1 to 5 select sounds 7 to 11; higher ones stay at 11.
  PlaySound(combo <= 0 ? 7 : 6 + std::min(combo, 5), 1, 0);
  return true;
}

void BallLine::ApplyPower(Ball& ball) {
  MainPage* page = rootMovie.get();
  PowerBall* power = ball.powerUp.get();
  if (!page || !power) return;
  const std::string& type = power->Type;
  if (type == "BackwardsBall") {
    backupBallsWaypointReached = false;
    // A front ball at 900 rolls back to 500, and one at 300 to 0. The roll itself is done by
    // EnterFrame.
    backupBallsToWaypoint = std::max(0, static_cast<int>(at(0).waypoint) - kRiptideDistance);
    backupBalls = true;
    page->ShowPoints(ball.x(), ball.y() - kLabelRise, -1, "Riptide", -1, ball.ballColor());
    PlaySound(GameConfig::BackClip, 1, 0.3f);
  } else if (type == "BoomBall") {
    engine::GameObject blast = page->AddBoomEffect();
    if (blast) {
      // The keys and value types must match what BoomEffect::Answer reads.
      engine::SendMessage(blast, "init",
                          engine::makeParams({{"rootMovie", page->gameObject()},
                                              {"LineIndex", int64_t{ball.ballLineIndex}},
                                              {"xx", double{ball.x()}},
                                              {"yy", double{ball.y()}}}));
      blast.setParent(page->explosion_l_mc);
    }
    PlaySound(GameConfig::BombClip, 1, 0.3f);
  } else if (type == "SlowDownBall") {
    slowDownBallEffectOn = true;
    // A second slow ball restarts the five seconds from now instead of adding to them. EnterFrame
    // compares against the same NowMs clock.
    slowDownBallEffectEndTime = static_cast<float>(page->NowMs()) + kSlowDownMs;
    page->ShowPoints(ball.x(), ball.y() - kLabelRise, -1, "Dead Calm", -1, ball.ballColor());
  }
}

void BallLine::AddPowerUp() {
  MainPage* page = rootMovie.get();
  if (!page || balls.empty()) return;
  DropDeadBalls();
  // Checked again because dropping dead balls may have emptied the list, and the draw below needs
  // a valid range.
  if (balls.empty()) return;
  Ball& ball = at(Utility::randRange(0, count() - 1));
  // A ball that already has an overlay keeps it, and this call adds nothing.
  if (ball.powerUp) return;
  static const char* const kTypes[] = {"BackwardsBall", "BoomBall", "SlowDownBall"};
  const int type = Utility::randRange(0, 2);
  engine::Ref<PowerBall> power = page->AddPower();
  power->init(kTypes[type]);
  power->gameObject().setParent(ball.gameObject());
  // Set after the parent, so that the zero offset is relative to the ball.
  power->SetLocalPostion(0, 0);
  // PlacePass subtracts this from StopWatchTime, so it must come from that clock and not from
  // NowMs.
  power->addTime = static_cast<float>(page->StopWatchTime());
  ball.powerUp = power;
}

}  // namespace game
