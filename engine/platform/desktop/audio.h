#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/backend.h"

namespace engine {

// Sound through SDL2_mixer (44.1 kHz stereo). Null, with `error` set, when audio cannot be
// opened; the caller then keeps the null device. Destroy it before SDL_Quit.
std::unique_ptr<AudioDevice> makeMixerAudioDevice(std::string& error);

// makeMixerAudioDevice on a thread of its own, so that a start-up does not wait for the sound
// system: one that cannot be opened can take a tenth of a second to say so. The future's
// destructor waits for the thread.
std::future<OpenedAudio> openMixerAudioDevice();

}  // namespace engine
