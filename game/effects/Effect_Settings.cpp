/*
 * Holds the decorations' shared random generator and puts it and the switch back to their starting
 * state.
 */
#include "game/effects/Effect_Settings.h"

#include "engine/core/static_state.h"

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

namespace {
// Exists only for its initializer, which registers the reset at start-up.
const bool kResetRegistered = engine::registerStaticReset(&EffectSettings::ResetStatics);
}  // namespace

}  // namespace game
