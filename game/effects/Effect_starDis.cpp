/*
 * Runs one short-lived spark from a random start to its removal. init draws size, shrink, drift
 * and turn around the given settings, makes the picture as a child, then either drops the spark or
 * registers UpdateEffectBegin by name. That call moves, turns and shrinks it until it is too small
 * to keep.
 */
#include "game/effects/Effect_starDis.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/effects/Effect_Settings.h"

namespace game {
namespace {

constexpr float kJump = 0.3f;       // world units, the most the first jump goes along each axis
constexpr float kLeastShrink = 0.02f;
constexpr float kGone = 0.01f;
constexpr int kShowRange = 10;

}  // namespace

void Effect_starDis::init(const engine::Params& Para) {
  engine::Random& rng = EffectSettings::random();
  const int64_t type = Para ? Para->getInt("Type", -1) : -1;
  const int64_t showPer = Para ? Para->getInt("ShowPer", 5) : 5;
  if (Para && Para->has("power_direct")) {
    power_direct = static_cast<int>(Para->getInt("power_direct"));
    pos_add = static_cast<float>(Para->getReal("power_add", pos_add));
  }
  const float begin = Para ? static_cast<float>(Para->getReal("Scale_begin", 0.25)) : 0.25f;
  const float change = Para ? static_cast<float>(Para->getReal("Scale_Cha", 0.16)) : 0.16f;

  Scale = begin + rng.range(-begin / 2, begin / 2);
  const engine::GameObject self = gameObject();
  if (type >= 0 && static_cast<size_t>(type) < Bg.size()) {
    BG = scene().instantiate(Bg[static_cast<size_t>(type)], self);
    if (BG) BG.setPosition({self.position().x, self.position().y, 0});
  } else {
    engine::log::debug("Effect_starDis: no spark picture " + std::to_string(type));
  }
  // The fixed least shrink makes the spark end even when Scale_Cha is 0.
  Scale_add = rng.range(0.0f, change) + kLeastShrink;
  // The random part takes the sign of pos_add, so the direction holds: -0.04 becomes something
  // from -0.06 to -0.04.
  pos_add = pos_add > 0 ? pos_add + rng.range(0.0f, pos_add / 2) : pos_add + rng.range(pos_add / 2, 0.0f);
  Rot_add = rng.range(1.0f, 6.0f) + 8;
  scale(Scale);

  if (showPer >= rng.range(0, kShowRange) || !BG) {
    Dispose();
    return;
  }
  engine::Vec3 p = self.position();
  // Half a sine wave is not negative, so neither axis jumps backwards.
  p.x += std::sin(rng.value() * engine::kPi) * kJump;
  p.y += std::sin(rng.value() * engine::kPi) * kJump;
  p.z = 0;
  self.setPosition(p);
  // Read after the jump, or the first drift step would undo it along this axis.
  pos_tmp = power_direct == 1 ? p.y : p.x;
  onEnterFrame("UpdateEffectBegin", nullptr);
}

void Effect_starDis::UpdateEffectBegin() {
  const engine::GameObject self = gameObject();
  pos_tmp += pos_add;
  engine::Vec3 p = self.position();
  (power_direct == 1 ? p.y : p.x) = pos_tmp;
  p.z = 0;
  self.setPosition(p);
  Rot += Rot_add;
  self.setRotation(Rot);
  Scale -= Scale_add;
  scale(Scale);
  // A Scale of 0.3 with a shrink of 0.1 gives 0.2, 0.1, then about 0, so the third call ends it.
  if (Scale < kGone) {
    RemoveEnterFrame();
    Dispose();
  }
}

bool Effect_starDis::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<Effect_starDis> table{
      {"init", [](Effect_starDis& s, const engine::Params& p) { s.init(p); }},
      {"UpdateEffectBegin", [](Effect_starDis& s, const engine::Params&) { s.UpdateEffectBegin(); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

}  // namespace game
