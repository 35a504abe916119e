#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Bounds for decoding bytes that came from outside (a host, a cache file).
struct PictureLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  // Most memory the decoder may hold at once, its work buffers included.
  size_t byteBudget = size_t{160} << 20;
};

// Either pixels (8-bit RGBA rows, top to bottom) or an error text; never both.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Decodes a PNG or a WebP picture, told apart by their first bytes. The header is checked
// against the limits before anything is allocated, a PNG's every allocation counts against the
// budget, and any input ends in pixels or an error: nothing is printed and nothing loops on
// broken data.
DecodedPicture decodePicture(std::string_view bytes, const PictureLimits& limits = {});

// Width and height from the first bytes (64 suffice) of a PNG or WebP picture; {0, 0} for
// anything else.
std::pair<int, int> pictureSize(std::string_view head);

}  // namespace engine
