#pragma once
#include <string>

#include "engine/render/components.h"

namespace engine {

// A frame showing the whole picture `name` (a resource), sized from its PNG header; an invalid
// frame (and one log line) when the picture is missing.
SpriteFrame pictureFrame(const std::string& name, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
