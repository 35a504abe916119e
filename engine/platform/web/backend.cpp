// The browser keeps saved progress in localStorage and plays sound through Web Audio; its
// window is the page's canvas, whose style sets the size, drawn at the device's pixel ratio.
#include "engine/platform/backend.h"

#include "engine/platform/web/audio.h"
#include "engine/platform/web/store.h"

namespace engine {

std::unique_ptr<KeyValueStore> openProgressStore() { return web::openBrowserStore(); }

WindowAudio openWindowAudio() { return {web::makeWebAudioDevice(), {}}; }

WindowStyle windowStyle() { return {.fitDisplay = false, .highDpi = true}; }

// Built without Emscripten's thread option: a thread cannot start here.
bool threadsAvailable() { return false; }

}  // namespace engine
