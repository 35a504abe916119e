#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

// Building blocks for templates. Positions are design points relative to the design area, for
// children of a page placed at the world origin.
engine::GameObject addPicture(engine::GameObject parent, const std::string& name,
                              const std::string& picture, float designX, float designY,
                              int order = 0);

// A picture with a press area of its own size that calls `handler` by name on `target` when
// released over it.
engine::GameObject addFlowButton(engine::GameObject parent, const std::string& name,
                                 const std::string& picture, float designX, float designY,
                                 engine::GameObject target, const std::string& handler);

}  // namespace game
