#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine {

// Sound through SDL2_mixer (44.1 kHz stereo). Null, with `error` set, when audio cannot be
// opened; the caller then keeps the null device. Destroy it before SDL_Quit.
std::unique_ptr<AudioDevice> makeMixerAudioDevice(std::string& error);

}  // namespace engine
