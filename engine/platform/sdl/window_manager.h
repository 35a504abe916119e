#pragma once
#include <SDL.h>

namespace engine {

// Whether the window's X display has a window manager that speaks the desktop standard (one that
// answers a full-screen request). True for a window on another video driver. Each back end
// answers it: the desktop asks the X display, the browser's page does full screen itself.
bool windowManagerRuns(SDL_Window* window);

}  // namespace engine
