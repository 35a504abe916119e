/*
 * Starts the gameplay page's decorations from templates. Each function first checks the shared
 * switch and the object whose scene it will use, then turns design coordinates into world ones
 * where needed. The trail, ring and blasts go through make, which instantiates, checks and places
 * an effect before its init runs; the sparks go through SpawnSpark. Nothing is handed back to the
 * caller, so the effects run on by themselves.
 */
#include "game/effects/Effect_Decorations.h"

#include "engine/core/scene.h"
#include "game/display/GameScoreScript.h"
#include "game/effects/Effect_RowBomb.h"
#include "game/effects/Effect_Settings.h"
#include "game/effects/Effect_Spawn.h"
#include "game/effects/Effect_StarRadius.h"
#include "game/effects/TrailLine1.h"
#include "game/base/CoordinateSystem.h"

namespace game {
namespace {

constexpr float kScoreCentre = -0.45f;  // world units from the right-aligned score's anchor
constexpr int kLabelSparks = 9;
constexpr float kLabelHalfWidth = 0.8f;  // world units
constexpr float kLabelRise = 0.012f;     // world units per call

engine::Vec3 designToWorld(float x, float y) {
  // 100 centred units make one world unit, the same ratio as in SpriteCore::SetPostion.
  return {CoordinateSystem::DesignXToCentredX(x) / 100.0f, CoordinateSystem::DesignYToCentredY(y) / 100.0f, 0};
}

template <class T>
T* make(engine::Scene& scene, const char* link, engine::GameObject parent, engine::Vec3 at) {
  engine::GameObject obj = scene.instantiate(link, parent);
  T* effect = obj.getComponent<T>();
  // A template without the wanted component leaves nothing behind, and callers skip init on null.
  if (!effect) {
    obj.destroy();
    return nullptr;
  }
  // Placed before the caller runs init, since effects such as Effect_RowBomb read their own
  // position there.
  obj.setPosition(at);
  return effect;
}

}  // namespace

void TrailToScore(engine::GameObject layer, engine::GameObject score, float xx, float yy) {
  if (!EffectSettings::Enabled || !score) return;
  const engine::Vec3 from = designToWorld(xx, yy);
  if (TrailLine1* trail = make<TrailLine1>(*score.scene(), "TrailLine1", layer, from)) {
    // The score's anchor is at its right end, so the trail aims 0.45 to the left of it.
    trail->init(from, score.position() + engine::Vec3{kScoreCentre, 0, 0});
  }
}

void StarRingAround(engine::GameObject parent, engine::Vec3 at) {
  if (!EffectSettings::Enabled || !parent) return;
  if (auto* ring = make<Effect_StarRadius>(*parent.scene(), "Effect_StarRadius", parent, {at.x, at.y, 0})) ring->init();
}

void SparksAlongLabel(engine::GameObject parent, float xx, float yy) {
  if (!EffectSettings::Enabled || !parent) return;
  engine::Random& rng = EffectSettings::random();
  const engine::Vec3 centre = designToWorld(xx, yy);
  for (int i = 0; i < kLabelSparks; ++i) {
    // Dividing by 8 for nine sparks includes both ends: i = 0 gives -0.8, i = 4 gives 0 and i = 8
    // gives 0.8. The further 0.15 to the left is taken off below.
    const float along = -kLabelHalfWidth + 2 * kLabelHalfWidth * static_cast<float>(i) / (kLabelSparks - 1);
    const float below = rng.range(-0.25f, 0.0f);
    const int type = rng.range(0, 3);
    SpawnSpark(*parent.scene(), parent, "Effect_starDis", centre.x + along - 0.15f, centre.y + below,
               engine::makeParams({{"Type", int64_t{type}},
                                   {"ShowPer", int64_t{0}},
                                   {"Scale_begin", 0.3},
                                   {"Scale_Cha", 0.02},
                                   {"power_direct", int64_t{1}},
                                   {"power_add", double{kLabelRise}}}));
  }
}

void RowBlasts(engine::GameObject parent, float xx, float yy) {
  if (!EffectSettings::Enabled || !parent) return;
  // One bomb covers one direction, so a cross takes two: 1 is horizontal, 2 vertical.
  for (int direct : {1, 2}) {
    if (auto* bomb = make<Effect_RowBomb>(*parent.scene(), "Effect_RowBomb", parent, designToWorld(xx, yy))) {
      bomb->init(direct);
    }
  }
}

}  // namespace game
