#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

class GameButton;

// Building blocks for templates. Positions are design points relative to the design area, for
// children of a page placed at the world origin.
engine::GameObject addObject(engine::GameObject parent, const std::string& name, float designX, float designY);

engine::GameObject addPicture(engine::GameObject parent, const std::string& name,
                              const std::string& picture, float designX, float designY,
                              int order = 0);

// A pill button picture with a press area over its face.
GameButton& addPillButton(engine::GameObject parent, const std::string& name, const std::string& picture,
                          float designX, float designY);

}  // namespace game
