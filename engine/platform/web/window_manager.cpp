// The page does full screen itself (SDL asks the browser): there is no window manager to ask.
#include "engine/platform/sdl/window_manager.h"

namespace engine {

bool windowManagerRuns(SDL_Window*) { return true; }

}  // namespace engine
