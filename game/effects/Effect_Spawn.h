#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/params.h"

namespace game {

class IntervalTimer;

// A timer from `link` (a bare one when the template has none) as a child of `owner`, named
// "Timer_" followed by the timer count.
engine::Ref<IntervalTimer> MakeTimer(engine::GameObject owner, const std::string& link);

// A spark from `link` under `parent` at world (x, y, 0), started with `para`.
void SpawnSpark(engine::Scene& scene, engine::GameObject parent, const std::string& link, float x, float y,
                const engine::Params& para);

}  // namespace game
