#pragma once
#include "engine/core/random.h"

namespace game {

// What the decorative sparks, blasts, rings and trails share: a switch that turns them all off,
// and a random generator of their own, apart from the one the rules draw from, so that a seeded
// game plays the same with or without them.
class EffectSettings {
 public:
  inline static bool Enabled = true;
  static engine::Random& random();
  // On, and the generator back to its first seed.
  static void ResetStatics();
};

}  // namespace game
