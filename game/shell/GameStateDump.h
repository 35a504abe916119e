#pragma once
#include "engine/core/scene.h"
#include "engine/data/json.h"

namespace game {

// The game's own part of the state dump.
engine::Json DumpGameState(engine::Scene& scene);

}  // namespace game
