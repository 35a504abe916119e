#pragma once
#include <string>

namespace engine {

// A stable identifier of this installation: made once at random and kept in the data folder.
std::string deviceId();

}  // namespace engine
