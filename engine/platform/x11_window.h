#pragma once
#include <SDL.h>

namespace engine::x11 {

// Whether the window's X display has a window manager that speaks the desktop standard (one that
// answers a full-screen request). True for a window on another video driver.
bool windowManagerRuns(SDL_Window* window);

}  // namespace engine::x11
