// The desktop keeps saved progress in an SQLite file of the data folder and plays sound
// through SDL_mixer, whose device opens beside the first frames; its window fits the display,
// and the GL driver loads beside SDL's video start, or, on a display without direct rendering,
// SDL's software renderer draws into the window.
#include "engine/platform/backend.h"

#include "engine/platform/desktop/audio.h"
#include "engine/platform/desktop/graphics_driver.h"
#include "engine/platform/desktop/store.h"
#include "engine/platform/files.h"

namespace engine {

std::unique_ptr<KeyValueStore> openProgressStore() { return openSqliteStore(files::dataDir() / "prefs.sqlite3"); }

WindowAudio openWindowAudio() { return {nullptr, openMixerAudioDevice()}; }

WindowStyle windowStyle() {
  // Without direct rendering GL would be a software rasteriser that costs a tenth of a second to
  // load and more than SDL's own software renderer to draw with.
  const bool direct = displayRendersDirectly();
  return {.fitDisplay = true, .highDpi = false, .accelerated = direct,
          .beforeWindow = direct ? loadGraphicsDriverAhead : nullptr};
}

bool threadsAvailable() { return true; }

}  // namespace engine
