#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

// The packaged picture of a map's whole scene: the map's picture continued over the screen in
// its own theme, centred on bgPos like the map's picture, so that the fetched picture lands on
// it seamlessly. Named after the map's bgName.
std::string LevelScenePicture(const std::string& bgName);

// Adds the scene of the level `levelName` (a catalogue name such as "3-2") under `parent` at
// drawing order `order`; a level without a map gets the page's plain floor.
engine::GameObject AddLevelScene(engine::GameObject parent, const std::string& levelName, int order);

}  // namespace game
