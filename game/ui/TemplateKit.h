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

// A bar across the top of the screen runs on past the design area: upwards behind a notch or a
// status bar (a plank picture of its own, then that plank's top row stretched up) and out to the
// sides of a wider screen (the bar's outermost columns stretched out).
void addBarCaps(engine::GameObject bar, const std::string& plank);

// Puts every picture under `root` at `order` in its layer; number displays make their digits at
// run time, after the template has set its orders.
void SetOrderInLayer(engine::GameObject root, int order);

// A pill button picture with a press area over its face.
GameButton& addPillButton(engine::GameObject parent, const std::string& name, const std::string& picture,
                          float designX, float designY);

}  // namespace game
