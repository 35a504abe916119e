#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_target.h"

namespace engine {

class Scene;

// The three ways of running: a real window (accelerated renderer, vsync, SDL2_mixer sound),
// offscreen (software renderer into a surface; screenshots as PNG; no sound) and none
// (nothing drawn, nothing heard).
enum class Backend { Window, Offscreen, None };

// Whether a window names one of its keys so (as a key press reaches the scene: "Escape", "M").
bool isKeyName(const std::string& name);

// From the first call on, counts the blocks SDL allocates (on every thread); benchmarks and tests
// read it to see that drawing a frame allocates nothing.
long sdlAllocations();

// From now until a drawing target is made, packaged pictures announced (engine::warmPicture)
// are decoded meanwhile, for that target: a window's first pictures decode while its renderer
// comes up. Nothing where there are no workers or a target already hears of them.
void decodePicturesBeforeTarget();

// Pictures whose first draw had to decode or convert them itself: packaged ones no frame
// announced (a mesh's texture, a name set by hand), run-time ones not decoded on a worker.
long picturesPreparedOnDraw();

struct WindowSize {
  int w = 0, h = 0;
};
// The largest whole-pixel size of the shape w x h that fits within avail (at least 1 x 1).
WindowSize fitShape(WindowSize shape, WindowSize avail);

// How a back end's window behaves (engine/platform/backend.h gives each its own).
struct WindowStyle {
  bool fitDisplay = false;  // the largest size of the asked-for shape that fits the display
  bool highDpi = false;     // drawn at the device's pixel ratio
  // Drawn through the graphics card; else by SDL's software renderer straight into the window,
  // for a display without direct rendering, where GL could only be a software rasteriser too.
  bool accelerated = true;
  // Work of the back end's own that the program starts before anything else of the window and
  // lets go once the platform is made (the desktop loads its GL driver ahead); the platform
  // itself does not call it.
  std::function<std::shared_ptr<void>()> beforeWindow;
};

class Platform {
 public:
  // Null with `error` set when SDL cannot give what was asked for. A window whose style
  // fits the display takes the largest size of width x height's shape that fits its usable area.
  static std::unique_ptr<Platform> create(Backend backend, int width, int height,
                                          const std::string& title, std::string& error,
                                          WindowStyle style = {});
  virtual ~Platform() = default;
  virtual RenderTarget& target() = 0;
  // Feeds window events into the scene: pointer (mouse and touch), keys, focus, quit. Returns
  // false once the window has been closed (the quit notification has been sent then).
  virtual bool pumpEvents(Scene& scene) = 0;
  // Full screen at the desktop's resolution, or back to the window; F11 and Alt+Enter switch
  // too. Nothing without a window.
  virtual void setFullscreen(bool) {}
  virtual bool fullscreen() const { return false; }
  // Whether showing a frame waits for the display's refresh, which then paces the frames.
  virtual bool pacedByDisplay() const { return true; }
};

}  // namespace engine
