#pragma once
#include <memory>

#include "engine/platform/arrival.h"

namespace engine::web {

// The page's loader streams the packages behind the title menu (web/page/boot.js): this asks it
// how far the named resources are and tells it the order the game wants the rest in.
std::unique_ptr<ResourceStream> makePageResourceStream();

}  // namespace engine::web
