/*
 * Runs the shooters of a level: loading, aiming, firing, and the flight of each shot until it hits
 * something or leaves the page. Pointer handlers set the aim and fire on release, while
 * CannonsEnterFrame advances every shooter once per tick. The two sides meet in the shooter's
 * `ball` and `Out`: `ball` holds the loaded ball or, while `Out` is true, the shot in flight, so a
 * shooter has at most one shot in the air. A shot that touches a chain passes to that chain's
 * pushBalls, and the emptied shooter is reloaded on a later tick.
 */
#include "game/gameplay/Connon.h"
#include "game/gameplay/StrayShot.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/pointer.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/base/Utility.h"
#include "game/base/CoordinateSystem.h"
#include "game/base/GameConfig.h"

namespace game {

namespace {

constexpr float kTouchHalf = 35;   // half the side of a shooter's touch box
constexpr float kHeaderBand = 60;  // the page header: presses here never aim or fire

// World units are a hundredth of centred design units, so a centred x of 250 becomes 2.5.
engine::Vec3 DesignToWorld(float x, float y) {
  return {CoordinateSystem::DesignXToCentredX(x) / 100.0f, CoordinateSystem::DesignYToCentredY(y) / 100.0f, 0};
}

void PlaySound(Level& level, int SoundId) {
  if (MainPage* page = level.rootMovie.get()) page->PlaySound(SoundId, 1, 0);
}

// The direction from the shooter to a point; a point on the shooter's centre has none, so the
// shooter keeps its aim instead of turning to not-a-number.
float AimAt(const Connon& cannon, float xx, float yy) {
  const float a = Utility::GetAngle(cannon.x(), cannon.y(), xx, yy);
  return std::isnan(a) ? cannon.rotation() : a;
}

// Clears `Out` together with the ball, because AddBallToCannon may decline to reload and the
// shooter must then read as empty, not as having a shot in flight.
void DropBall(Connon& cannon) {
  if (Ball* held = cannon.ball.get()) held->Dispose();
  cannon.ball.reset();
  cannon.Out = false;
}

void Fire(Level& level, Connon& cannon, float xx, float yy) {
  MainPage* page = level.rootMovie.get();
  Ball* held = cannon.ball.get();
  if (!page || !held) return;
  PlaySound(level, GameConfig::ShootClip);
  const float a = AimAt(cannon, xx, yy);
  cannon.rotation(a);
  held->rotation(a);
  cannon.Out = true;

  // The shot is a new ball that takes its colour and place from the held one, so both are read
  // before the held ball is disposed.
  engine::Ref<Ball> shot = page->AddBall(2);
  shot->ballColor(held->ballColor());
  shot->init(held->x(), held->y(), page);
  shot->waypoint = 1;
  shot->speed = 0;
  held->Dispose();
  cannon.ball = shot;

  // The flight direction is kept apart from both rotations: the shot's is reset to 0 here, and the
  // shooter may be turned by a drag while the shot flies. Fly reads only this saved angle.
  cannon.angle = a;
  shot->rotation(0);
  page->ShotFired();
}

// The bounds are strict, so a shot exactly on an edge already counts as outside.
bool Outside(const MainPage& page, const Ball& shot) {
  const float x = shot.x(), y = shot.y();
  return !(page.xmin < x && x < page.xmax && page.ymin < y && y < page.ymax);
}

// The coin, when the shot touches it: 400 points and the coin's closing animation.
bool HitCoin(Level& level, Connon& cannon) {
  Ball& shot = *cannon.ball;
  const engine::GameObject coin = level.coin;
  const BaseSprite* coinSprite = coin ? coin.getComponent<BaseSprite>() : nullptr;
  if (!coinSprite || !MyHitTest(level, shot, *coinSprite)) return false;
  const float cx = coinSprite->x(), cy = coinSprite->y();
  // The colour is copied now because DropBall disposes the shot before ShowPoints needs it.
  const int32_t color = shot.ballColor();
  if (shot._currentframe < 48) shot.gotoAndStop2("pop");
  engine::SendMessage(coin, "gotoAndPlay", engine::makeParams({{"Frame", std::string("hitCoin")}}));
  DropBall(cannon);
  PlaySound(level, GameConfig::CoinClip);
  level.AddPoints(400);
  if (MainPage* page = level.rootMovie.get()) page->ShowPoints(cx, cy, 400, "Coin", -1, color);
  return true;
}

// The first chain in level order and, within it, the front-most touching ball takes the shot.
bool HitChain(Level& level, Connon& cannon) {
  Ball& shot = *cannon.ball;
  const float size = static_cast<float>(GameConfig::ballSize);
  for (auto& line : level.ballLines) {
    for (int h = 0; h < line->count(); ++h) {
      Ball* target = line->balls[static_cast<size_t>(h)].get();
      if (!target || !MyHitTest(level, shot, *target)) continue;
      const float W = target->waypoint;
      shot.rotation(0);
      shot.waypoint = W;
      const engine::Vec2 ahead = line->PointAt(RoundWaypoint(W + size));
      const engine::Vec2 behind = line->PointAt(RoundWaypoint(W - size));
      // Picks the side of the hit ball on which the shot lies, by comparing its distance to the
      // path points ballSize waypoints ahead and behind. Distances of 20 ahead and 50 behind give
      // true; a tie gives false. PointAt clamps, so near a path end the first or last point is
      // used.
      shot.closeToFront = Utility::md(shot.x(), shot.y(), ahead.x, ahead.y) <
                          Utility::md(shot.x(), shot.y(), behind.x, behind.y);
      // The entry takes its reference before the shooter lets go. Unlike DropBall, nothing is
      // disposed here, since the same ball lives on in the chain's queue. The -1 stands for no
      // distance measured yet.
      line->pushBalls.push_back(PushEntry{cannon.ball, h, -1});
      cannon.ball.reset();
      cannon.Out = false;
      return true;
    }
  }
  return false;
}

// Angle 0 flies toward smaller y and 90 toward larger x: at speed 10 the steps are (0, -10) and
// (10, 0).
void Fly(Level& level, Connon& cannon) {
  Ball& shot = *cannon.ball;
  const float r = engine::degToRad(cannon.angle);
  const float speed = static_cast<float>(level.cannonBallSpeed);
  const float y = shot.y() - std::cos(r) * speed;
  const float x = shot.x() + std::sin(r) * speed;
  shot.SetDesignPosition(x, y);
}

void ShooterTick(Level& level, Connon& cannon) {
  MainPage* page = level.rootMovie.get();
  if (!page) return;
  // The miss is handled before loading, so the shooter gets its next ball in the same tick. Launch
  // reads the shot and must come before DropBall.
  if (cannon.ball && cannon.Out && Outside(*page, *cannon.ball)) {
    // Beyond the design area a screen of another shape may show it flying on.
    StrayShot::Launch(page->ball_l_mc, *cannon.ball, cannon.angle, static_cast<float>(level.cannonBallSpeed));
    DropBall(cannon);
    level.chainBonus = 0;  // a miss ends a run of successful shots
  }
  if (!cannon.ball) AddBallToCannon(level, cannon, -1);
  if (cannon.Out && cannon.ball) {
    // The short circuit matters: a coin hit empties cannon.ball, which HitChain and Fly
    // dereference without a check.
    if (!HitCoin(level, cannon) && !HitChain(level, cannon)) Fly(level, cannon);
  }
  if (Ball* held = cannon.ball.get(); held && !cannon.Out) held->rotation(cannon.rotation());
}

}  // namespace

void Connon::init(engine::Ref<MainPage> page, float p_x, float p_y, float ro) {
  rootMovie = page;
  SetDesignPosition(p_x, p_y);
  rotation(ro);
  // The touch box is fixed here and does not follow later moves. For p_x = 400 it spans 365 to
  // 435, and hitTest excludes the edges themselves.
  min_x = p_x - kTouchHalf;
  max_x = p_x + kTouchHalf;
  min_y = p_y - kTouchHalf;
  max_y = p_y + kTouchHalf;
  // A repeated init keeps the existing marker instead of making a second one.
  if (ActiveIndexObj) return;
  MainPage* owner = rootMovie.get();
  engine::GameObject layer = owner ? owner->activeCannonIndicator_l_mc : engine::GameObject();
  if (scene().templates().has(ActiveIndex_link)) {
    ActiveIndexObj = scene().instantiate(ActiveIndex_link, layer);
  } else {
    ActiveIndexObj = scene().createObject(ActiveIndex_link, layer);
    ActiveIndexObj.addComponent<engine::Renderer>().sprite = engine::pictureFrame(ActivePicture);
  }
  ActiveIndexObj.setPosition(DesignToWorld(p_x, p_y));
  ActiveIndexObj.setActive(false);
}

void Connon::Active(bool value) {
  _active = value;
  if (ActiveIndexObj && ActiveIndexObj.activeSelf() != value) ActiveIndexObj.setActive(value);
}

bool Connon::hitTest(float xx, float yy) const {
  return min_x < xx && xx < max_x && min_y < yy && yy < max_y;
}

void Connon::Dispose() {
  // The marker is created in the page's indicator layer, not under the shooter, so it has to be
  // destroyed separately.
  if (ActiveIndexObj) ActiveIndexObj.destroy();
  ActiveIndexObj = {};
  if (Ball* held = ball.get()) held->Dispose();
  ball.reset();
  rootMovie.reset();
  BaseSprite::Dispose();
}

Connon& Connon::Build(engine::GameObject root) {
  auto& cannon = root.addComponent<Connon>();
  MakePictureChild(root, "bg", ShooterPicture, 0);
  return cannon;
}

void Connon::RegisterTemplates(engine::Templates& templates) {
  templates.add("Connon", [](engine::GameObject root) { Build(root); });
  templates.add("ActiveCannonIndex", [](engine::GameObject root) {
    root.addComponent<engine::Renderer>().sprite = engine::pictureFrame(ActivePicture);
  });
}

engine::Ref<Connon> AddConnon(MainPage& page, float p_x, float p_y, float ro) {
  engine::Scene& scene = page.scene();
  Connon* cannon = nullptr;
  if (scene.templates().has(page.Connon_link)) {
    engine::GameObject obj = scene.instantiate(page.Connon_link, page.cannon_l_mc);
    cannon = obj.getComponent<Connon>();
    // A template that yields no Connon is discarded, and the shooter is built directly below
    // instead.
    if (!cannon) obj.destroy();
  }
  if (!cannon) cannon = &Connon::Build(scene.createObject("Connon", page.cannon_l_mc));
  cannon->init(&page, p_x, p_y, ro);
  return cannon;
}

engine::Ref<Connon> AddCannon(Level& level, float p_x, float p_y, float ro) {
  MainPage* page = level.rootMovie.get();
  if (!page) return {};
  engine::Ref<Connon> cannon = AddConnon(*page, p_x, p_y, ro);
  // The index is taken before the push, so it equals the shooter's slot in level.cannons.
  // SwitchToCannon relies on this, so the list must not be reordered without renumbering.
  cannon->cannonIndex = static_cast<int32_t>(level.cannons.size());
  level.cannons.push_back(cannon);
  return cannon;
}

void SwitchToCannon(Level& level, int32_t cannonIndex) {
  if (cannonIndex < 0 || static_cast<size_t>(cannonIndex) >= level.cannons.size()) return;
  // Switching off comes first, so choosing the shooter that is already active still leaves it
  // active.
  if (Connon* current = level.activeCannon.get()) current->Active(false);
  level.activeCannonIndex = cannonIndex;
  level.activeCannon = level.cannons[static_cast<size_t>(cannonIndex)];
  if (Connon* next = level.activeCannon.get()) next->Active(true);
}

// Loads a ball of the given colour, or one from GetColor for -1. It loads nothing once the level
// is ending, lost or won, so callers must expect an empty shooter. It does not dispose a ball
// already held; CheckCannonColors drops the old one first.
void AddBallToCannon(Level& level, Connon& cannon, int32_t ballColor) {
  if (level.endLevelAnimationCalled || level.loseLevel || level.youWin) return;
  MainPage* page = level.rootMovie.get();
  if (!page) return;
  if (ballColor == -1) ballColor = level.GetColor();
  engine::Ref<Ball> held = page->AddBall(1);
  held->ballColor(ballColor);
  held->init(cannon.x(), cannon.y(), page);
  held->waypoint = 1;
  held->speed = 0;
  cannon.ball = held;
  cannon.Out = false;
}

// Once the score stop is reached, swaps balls whose colour is no longer in allColorsInLine.
void CheckCannonColors(Level& level) {
  if (!level.reachedScoreStop) return;
  for (const auto& ref : level.cannons) {
    Connon* cannon = ref.get();
    if (!cannon || !cannon->ball) continue;
    if (level.allColorsInLine.Contains(cannon->ball->ballColor())) continue;
    DropBall(*cannon);
    AddBallToCannon(level, *cannon, -1);
  }
}

// Compares centre distance with ballSize, inclusive, whatever the second shape is. A hit on a Ball
// also plays a sound, so this is not a silent query.
bool MyHitTest(Level& level, const BaseSprite& shape1, const BaseSprite& shape2) {
  const bool hit = Utility::md(shape1.x(), shape1.y(), shape2.x(), shape2.y()) <=
                   static_cast<float>(GameConfig::ballSize);
  if (hit && dynamic_cast<const Ball*>(&shape2)) PlaySound(level, GameConfig::HitedClip);
  return hit;
}

void CannonsEnterFrame(Level& level) {
  for (const auto& ref : level.cannons) {
    if (Connon* cannon = ref.get()) ShooterTick(level, *cannon);
  }
}

engine::Vec2 PointerDesignPosition(const MainPage& page) {
  const engine::Vec3 d = CoordinateSystem::WorldToDesign(engine::pointerWorldPosition(page.scene()));
  return {d.x, d.y};
}

void MouseDownHandle(MainPage& page) {
  const engine::Vec2 p = PointerDesignPosition(page);
  if (page.isPaused || p.y <= kHeaderBand) return;
  if (Level* level = page.level.get()) {
    for (const auto& ref : level->cannons) {
      Connon* cannon = ref.get();
      // Pressing an inactive shooter only selects it. MouseDown is not set by that press, so it
      // starts no aiming or shot of its own.
      if (cannon && cannon->hitTest(p.x, p.y) && !cannon->Active()) {
        SwitchToCannon(*level, cannon->cannonIndex);
        return;
      }
    }
  }
  page.MouseDown = true;
}

void MouseDragHandle(MainPage& page) {
  Level* level = page.level.get();
  if (!page.MouseDown || !level || level->loseLevel) return;
  const engine::Vec2 p = PointerDesignPosition(page);
  for (const auto& ref : level->cannons) {
    Connon* cannon = ref.get();
    if (cannon && cannon->Active()) cannon->rotation(AimAt(*cannon, p.x, p.y));
  }
}

void MouseUpHandle(MainPage& page) {
  const engine::Vec2 p = PointerDesignPosition(page);
  Level* level = page.level.get();
  // A release in the header band or while paused fires nothing but still ends the press.
  if (page.MouseDown && p.y > kHeaderBand && !page.isPaused && level) {
    for (const auto& ref : level->cannons) {
      const Connon* cannon = ref.get();
      if (cannon && cannon->hitTest(p.x, p.y) && !cannon->Active()) return;
    }
    Connon* active = level->activeCannon.get();
    // `ball` alone is not enough, as it also refers to a shot in flight; testing `Out` prevents
    // firing that shot again.
    if (active && active->ball && !active->Out && !level->loseLevel && !level->youWin) {
      Fire(*level, *active, p.x, p.y);
    }
  }
  page.MouseDown = false;
}

}  // namespace game
