// Pictures from an image host or the download cache.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A smaller budget than the game's keeps each run quick; the limits are the same code.
  const engine::PictureLimits limits{.maxWidth = 4096, .maxHeight = 4096, .byteBudget = size_t{8} << 20};
  const auto picture = engine::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (picture.ok() && picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
    __builtin_trap();
  }
  return 0;
}
