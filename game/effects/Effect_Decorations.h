#pragma once

#include "engine/core/component.h"

namespace game {

// Where the gameplay page shows the decorations. None of them touches the game's state or its
// random draws, and each does nothing while EffectSettings::Enabled is off.

// A trail from the design point (xx, yy) to the score display `score`, under `layer`.
void TrailToScore(engine::GameObject layer, engine::GameObject score, float xx, float yy);
// A star ring closing in on the world point `at`, under `parent`.
void StarRingAround(engine::GameObject parent, engine::Vec3 at);
// Sparks rising along a label centred on the design point (xx, yy), under `parent`.
void SparksAlongLabel(engine::GameObject parent, float xx, float yy);
// A horizontal and a vertical row blast from the design point (xx, yy), under `parent`.
void RowBlasts(engine::GameObject parent, float xx, float yy);

}  // namespace game
