#pragma once
#include "engine/core/scene.h"

namespace game {

// Registers every template of the game and builds the start-up scene: the camera and the root
// object carrying the controller with its sound players, update timer and promotion. The
// controller starts on the next frame.
engine::GameObject BuildGameScene(engine::Scene& scene);

// Every static of the game back to its start-up value.
void ResetGameStatics();

}  // namespace game
