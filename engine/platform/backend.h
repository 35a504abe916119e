#pragma once
// What a program and the engine take from the back end they are linked with, defined once in
// each back end's backend.cpp (engine/platform/desktop, engine/platform/web).
#include <future>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/storage/store.h"

namespace engine {

// The saved progress of this installation; never null.
std::unique_ptr<KeyValueStore> openProgressStore();
// What opening a sound device gave: the device, or the reason there is none.
struct OpenedAudio {
  std::unique_ptr<AudioDevice> device;
  std::string error;
};
// The sound of a window: a device at once where it opens at once (the browser's), else one
// opening beside the first frames (the desktop's), which the session takes once it is there.
struct WindowAudio {
  std::unique_ptr<AudioDevice> now;
  std::future<OpenedAudio> later;
};
WindowAudio openWindowAudio();
// How this back end's window behaves.
WindowStyle windowStyle();
// Whether threads run here; where they do not (the browser build), the workers run each job
// at once on the calling thread.
bool threadsAvailable();

}  // namespace engine
