#pragma once
#include <memory>

namespace engine {

// Loads the GL library and the display's driver on a thread of its own, through a connection
// of its own to the X display, while SDL starts its video and opens the window: SDL's renderer
// then finds the driver loaded instead of loading it itself. Nothing when SDL is not going to
// draw through GL on X. The thread is waited for, and its connection closed, when the result is
// let go (once the renderer is there).
std::shared_ptr<void> loadGraphicsDriverAhead();

// Whether the X display renders directly (DRI, or the vendor driver's own GLX), so that GL
// draws on the graphics card; true too where SDL is not going to draw through GL on X, where
// the environment names the renderer (SDL_RENDER_DRIVER), and where the display cannot be asked
// (SDL then says why).
bool displayRendersDirectly();

}  // namespace engine
