/*
 * Runs a row blast from a timer that calls back by name. init makes the timer and the band, then
 * starts a 0.4 s loop that sends "OnMoveFonting" while it runs and "OnMoveFontComplete" at its
 * end. Each step turns the share of time passed into an eased width, throws one spark within that
 * width and rescales the band. The last message disposes of the band and the bomb, while sparks
 * still in flight carry on.
 */
#include "game/effects/Effect_RowBomb.h"

#include "engine/core/scene.h"
#include "game/display/IntervalTimer.h"
#include "game/effects/Effect_Settings.h"
#include "game/effects/Effect_Spawn.h"

namespace game {
namespace {

constexpr double kLife = 0.4;         // seconds
constexpr float kFadeFrom = 0.6f;     // share of the life after which the band fades
constexpr float kThrowReach = 3;      // world units either side, at full width
constexpr float kSparkDrift = 0.06f;  // world units per call, away from the centre
constexpr float kAcrossLow = -0.25f, kAcrossHigh = 0.05f;

}  // namespace

// A cubic that passes its end and comes back. From 0 to 1, value 0 gives 0, 0.5 already gives 1,
// 2/3 gives the peak of about 1.037, and 1 gives 1 again.
float Effect_RowBomb::easeOutBack(float start, float end, float value) {
  const float u = value - 1;
  return start + (end - start) * (u * u * (2 * u + 1) + 1);
}

void Effect_RowBomb::init(int Direct) {
  Bomb_direct = Direct;
  const engine::GameObject self = gameObject();
  moving2 = MakeTimer(self, TimerLink);
  moving2->ClearInterval();
  if (engine::GameObject band = scene().instantiate(RowBomb_BG_link, self)) {
    band.setPosition({self.position().x, self.position().y, 0});
    // The turn is applied to the band, so its local X stays the length of the row in both
    // directions.
    if (Direct == 2) band.setRotation(90);
    RowBomb_BG_Obj = band.getComponent<Sprite>();
  }
  const engine::Params para = engine::makeParams();
  // Both names must be in the table of Answer, or the blast would neither move nor end.
  moving2->StartIntervalLoopInTimer("OnMoveFonting", para, self, "OnMoveFontComplete", para, kLife);
}

void Effect_RowBomb::OnMoveFonting(const engine::Params& Para) {
  if (!Para) return;
  const float p = static_cast<float>(Para->getReal("Percent"));
  Sprite* band = RowBomb_BG_Obj.get();
  if (band && p > kFadeFrom) band->alpha((1 - p) / kFadeFrom);
  const float e = easeOutBack(0, 1, p);

  engine::Random& rng = EffectSettings::random();
  float dx = 0, dy = 0, drift = 0;
  if (Bomb_direct == 1) {
    // The throw widens with the band: nothing at the start, up to 3 either side when e is 1, and
    // slightly more during the overshoot.
    dx = rng.range(-kThrowReach * e, kThrowReach * e);
    dy = rng.range(kAcrossLow, kAcrossHigh);
    drift = dx > 0 ? kSparkDrift : -kSparkDrift;
  } else {
    dx = rng.range(kAcrossLow, kAcrossHigh);
    dy = rng.range(-kThrowReach * e, kThrowReach * e);
    drift = dy > 0 ? kSparkDrift : -kSparkDrift;
  }
  const engine::Vec3 at = gameObject().position();
  CreateDisStar(at.x + dx, at.y + dy, drift);

  if (band) {
    // Goes from the initial to the maximum scale as e goes from 0 to 1: X from 0.5 to 2, with
    // about 2.06 at the peak, and Y from 1 to 1.2.
    band->gameObject().setLocalScale(
        {InitScaleX - e * (InitScaleX - MaxScaleX), InitScaleY - e * (InitScaleY - MaxScaleY), 0});
  }
}

// power_direct runs opposite to Bomb_direct: a horizontal row passes 2 and a vertical one 1, the
// value SparksAlongLabel uses for rising sparks.
void Effect_RowBomb::CreateDisStar(float tmp_x, float tmp_y, float pow_add) {
  // Sparks go beside their maker: they outlive it.
  SpawnSpark(scene(), gameObject().parent(), StarDis_link, tmp_x, tmp_y,
             engine::makeParams({{"Type", int64_t{1}},
                                 {"ShowPer", int64_t{0}},
                                 {"power_direct", int64_t{Bomb_direct == 1 ? 2 : 1}},
                                 {"power_add", double{pow_add}}}));
}

void Effect_RowBomb::OnMoveFontComplete(const engine::Params&) { Dispose(); }

void Effect_RowBomb::Dispose() {
  if (Sprite* band = RowBomb_BG_Obj.get()) band->gameObject().destroy();
  RowBomb_BG_Obj.reset();
  moving2.reset();
  Sprite::Dispose();
}

// An "init" message without params or without "Direct" starts a horizontal blast.
bool Effect_RowBomb::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<Effect_RowBomb> table{
      {"init", [](Effect_RowBomb& b, const engine::Params& p) { b.init(p ? static_cast<int>(p->getInt("Direct", 1)) : 1); }},
      {"OnMoveFonting", [](Effect_RowBomb& b, const engine::Params& p) { b.OnMoveFonting(p); }},
      {"OnMoveFontComplete", [](Effect_RowBomb& b, const engine::Params& p) { b.OnMoveFontComplete(p); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

}  // namespace game
