#pragma once
#include "engine/core/scene.h"
#include "engine/data/json.h"

namespace game {

// The online part of the state dump: the network mark, the registration, the online settings,
// the events sent to the companion and the promotion's state.
void DumpOnlineState(engine::Scene& scene, engine::Json& out);

}  // namespace game
