#include "game/effects/Effect_Settings.h"

namespace game {
namespace {

constexpr uint32_t kFirstSeed = 1;

}  // namespace

engine::Random& EffectSettings::random() {
  static engine::Random generator(kFirstSeed);
  return generator;
}

void EffectSettings::ResetStatics() {
  Enabled = true;
  random().seed(kFirstSeed);
}

}  // namespace game
