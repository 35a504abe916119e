#pragma once
#include <memory>

#include "engine/audio/audio.h"

namespace engine::web {

// Sound through the page's Web Audio: clips are decoded by the browser from the packaged WAV
// files on first use. Browsers keep audio silent until the player touches the page, so the
// first touch, click or key press starts it; one-shots asked for before that are dropped and
// loops begin then.
std::unique_ptr<AudioDevice> makeWebAudioDevice();

}  // namespace engine::web
