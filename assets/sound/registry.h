// Every clip registers itself here; main() renders and writes them all.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace snd {

using RenderFn = Track (*)();

struct Clip {
  std::string path;  // relative to the resource folder, e.g. "sound/button.wav"
  RenderFn render;
};

// Function-local static so registration order across files does not matter.
std::vector<Clip>& clips();

struct Register {
  Register(std::string path, RenderFn render) { clips().push_back({std::move(path), render}); }
};

}  // namespace snd
