#include "engine/platform/desktop/graphics_driver.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/platform/desktop/shared_library.h"

namespace engine {
namespace {

// Whether SDL is left to pick its video driver and renderer (X11 and GL on a desktop).
bool sdlMayDrawThroughGl() {
  const char* video = SDL_getenv("SDL_VIDEODRIVER");
  const char* render = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return SDL_getenv("DISPLAY") && (!video || std::strcmp(video, "x11") == 0) &&
         (!render || std::strcmp(render, "opengl") == 0);
}

class DriverLoader {
 public:
  DriverLoader() : thread_([this] { load(); }) {}
  ~DriverLoader() {
    thread_.join();
    // Closing drops the loader's hold on the driver; SDL's own connection holds it by now.
    if (display_) XCloseDisplay(display_);
  }
  DriverLoader(const DriverLoader&) = delete;
  DriverLoader& operator=(const DriverLoader&) = delete;

 private:
  void load() {
    std::string error;
    const char* name = SDL_getenv("SDL_OPENGL_LIBRARY");
    gl_ = SharedLibrary::open(name ? name : "libGL.so.1", error);
    const char* (*queryExtensions)(Display*, int) = nullptr;
    if (!gl_ || !gl_->bind(queryExtensions, "glXQueryExtensionsString", error)) return;
    display_ = XOpenDisplay(nullptr);
    // The first GLX call on a display loads its driver.
    if (display_) queryExtensions(display_, DefaultScreen(display_));
  }

  std::unique_ptr<SharedLibrary> gl_;
  Display* display_ = nullptr;
  std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace

bool displayRendersDirectly() {
  // A renderer named in the environment is the one SDL makes, whatever the display.
  if (!sdlMayDrawThroughGl() || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  bool direct = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    direct = direct || XQueryExtension(display, extension, &opcode, &event, &error);
  }
  XCloseDisplay(display);
  return direct;
}

std::shared_ptr<void> loadGraphicsDriverAhead() {
  if (!sdlMayDrawThroughGl()) return nullptr;
  // Both connections are used on threads of their own (and this libX11 is thread-safe anyway).
  if (!XInitThreads()) return nullptr;
  return std::make_shared<DriverLoader>();
}

}  // namespace engine
