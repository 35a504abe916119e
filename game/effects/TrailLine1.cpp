/*
 * Moves a separate head object along a random curve and steers it. init gets or makes the head,
 * builds one spline for each design axis and starts a timer that calls OnMoveFonting and
 * OnMoveFontComplete by name. Each step converts the spline point to world space, because the head
 * is placed and turned there. On arrival the head is told to remove itself later, and the trail
 * disposes of itself at once.
 */
#include "game/effects/TrailLine1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "game/display/IntervalTimer.h"
#include "game/effects/Effect_Settings.h"
#include "game/effects/Effect_Spawn.h"
#include "game/effects/TrailLine_style.h"
#include "game/base/CoordinateSystem.h"

namespace game {
namespace {

constexpr float kSecondsPerUnit = 0.25f;
constexpr float kShortest = 0.4f, kLongest = 1;
constexpr float kSwingX = 1.05f, kSwingY = 1.04f;  // middle keys about the start, away from the end
constexpr float kSwingSpread = 0.5f;
constexpr int32_t kTurnEvery = 2;  // calls

// One world unit is 100 centred design units; z stays 0.
engine::Vec3 designToWorld(float x, float y) {
  return {CoordinateSystem::DesignXToCentredX(x) / 100.0f, CoordinateSystem::DesignYToCentredY(y) / 100.0f, 0};
}

}  // namespace

// A distance of 1 is raised to 0.4 s, 2 takes 0.5 s and 8 is held at 1 s.
float TrailLine1::FlightTime(float d) { return std::clamp(d * kSecondsPerUnit, kShortest, kLongest); }

void TrailLine1::init(engine::Vec3 b_pos, engine::Vec3 e_pos) {
  if (!TrailLineObj) {
    // Made without a parent, so the head can outlast this trail. A second start reuses it.
    engine::GameObject made = scene().instantiate(TrailLine_Link);
    TrailLineObj = made.getComponent<TrailLine_style>();
    // A template without the component would otherwise leave a stray object behind; the flight
    // then runs without a head.
    if (!TrailLineObj) made.destroy();
  }
  if (TrailLine_style* style = TrailLineObj.get()) {
    style->init();
    style->gameObject().setPosition({b_pos.x, b_pos.y, 0});
  }
  // The first turn is measured from the start point.
  old_x = b_pos.x;
  old_y = b_pos.y;
  const float flight = FlightTime(engine::distance(b_pos, e_pos));

  engine::Random& rng = EffectSettings::random();
  const engine::Vec3 begin = CoordinateSystem::WorldToDesign(b_pos);
  const engine::Vec3 end = CoordinateSystem::WorldToDesign(e_pos);
  const float x1 = begin.x, y1 = begin.y, x3 = end.x, y3 = end.y;
  // The factor lies between 0.55 and 1.55. From x1 = 100 to x3 = 300, the middle key ranges from
  // 190, already on the way, to -10, well behind the start.
  spX = Spline(x1, x3 + (x1 - x3) * (kSwingX + rng.range(-kSwingSpread, kSwingSpread)), x3);
  spY = Spline(y1, y3 + (y1 - y3) * (kSwingY + rng.range(-kSwingSpread, kSwingSpread)), y3);
  const engine::Params para = engine::makeParams({{"endX", double{x3}},
                                                  {"endY", double{y3}},
                                                  {"angle", double{rng.range(0.0f, 2.0f)}},
                                                  {"c_size", false},
                                                  {"c_alpha", false},
                                                  {"c_rotation", false}});

  if (!moving2) moving2 = MakeTimer(gameObject(), TimerLink);
  // Also a timer still flying an earlier start: a start must begin unanchored.
  moving2->ClearInterval();
  // The completion gets the same params, since it reads endX and endY from them.
  moving2->StartIntervalLoopInTimer("OnMoveFonting", para, gameObject(), "OnMoveFontComplete", para, flight);
}

void TrailLine1::OnMoveFonting(const engine::Params& Para) {
  if (!Para) return;
  const float p = static_cast<float>(Para->getReal("Percent"));
  const engine::Vec3 at = designToWorld(spX.getPoint(p), spY.getPoint(p));
  TrailLine_style* style = TrailLineObj.get();
  if (style) style->ChangePos(at.x, at.y);
  // Turning on every second call takes the direction over two steps. A move of equal x and y gives
  // 45 degrees.
  if (++tmpNum < kTurnEvery) return;
  tmpNum = 0;
  if (style) style->SetHeadEulerAngles(std::atan2(at.y - old_y, at.x - old_x) * 180.0f / engine::kPi);
  old_x = at.x;
  old_y = at.y;
}

void TrailLine1::OnMoveFontComplete(const engine::Params& Para) {
  if (IntervalTimer* timer = moving2.get()) timer->ClearInterval();
  if (TrailLine_style* style = TrailLineObj.get()) {
    if (Para) {
      // Set directly rather than through ChangePos, so this last placement drops no spark.
      style->gameObject().setPosition(
          designToWorld(static_cast<float>(Para->getReal("endX")), static_cast<float>(Para->getReal("endY"))));
    }
    style->ReadyToDispose();
  }
  if (IntervalTimer* timer = moving2.get()) timer->Dispose();
  moving2.reset();
  Dispose();
}

void TrailLine1::Dispose() {
  // Let go before the base disposes, so that onDestroy finds no head and does not start its
  // removal a second time.
  TrailLineObj.reset();
  Sprite::Dispose();
}

void TrailLine1::onDestroy() {
  TrailLine_style* style = TrailLineObj.get();
  // A head already being destroyed must not begin a new wait.
  if (style && !style->gameObject().destroying()) style->ReadyToDispose();
  TrailLineObj.reset();
}

bool TrailLine1::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<TrailLine1> table{
      {"OnMoveFonting", [](TrailLine1& t, const engine::Params& p) { t.OnMoveFonting(p); }},
      {"OnMoveFontComplete", [](TrailLine1& t, const engine::Params& p) { t.OnMoveFontComplete(p); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

}  // namespace game
