#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/backend.h"

namespace engine {

// The mixer's library of the ABI its header describes. It is loaded, not linked: it pulls in
// some seventy libraries whose relocations would otherwise delay every start.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Sound through SDL2_mixer (44.1 kHz stereo), loaded from `library`. Null, with `error` set,
// when the library or audio cannot be opened; the caller then keeps the null device. Destroy it
// before SDL_Quit.
std::unique_ptr<AudioDevice> makeMixerAudioDevice(std::string& error, const std::string& library = kMixerLibrary);

// makeMixerAudioDevice on a thread of its own, so that a start-up waits neither for the mixer's
// library nor for the sound system: one that cannot be opened can take a tenth of a second to
// say so. The future's destructor waits for the thread.
std::future<OpenedAudio> openMixerAudioDevice();

}  // namespace engine
