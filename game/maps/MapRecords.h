#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/maps/baseleveldata.h"

namespace game {

// A new record of the map with that key (compared exactly, case included), or none.
std::unique_ptr<baseleveldata> MakeLevelData(const std::string& key);

// Every map key, in bgIndex order.
const std::vector<std::string>& MapKeys();

}  // namespace game
