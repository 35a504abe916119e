#pragma once
#include "engine/core/scene.h"
#include "engine/data/json.h"

namespace app {

// frame, time, GAME_STATE, every scene object depth first, and the game's own state.
engine::Json stateDump(engine::Scene& scene);

}  // namespace app
