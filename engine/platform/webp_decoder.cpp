// WebP through libwebp's decoder: the browser build's pictures come in it (smaller than PNG for
// the same picture), and the decoder answers for any other bytes that name themselves WebP.
#include "engine/platform/webp_decoder.h"

#include <webp/decode.h>

#include <cstdint>
#include <string>

namespace engine {

bool isWebp(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP";
}

std::pair<int, int> webpSize(std::string_view head) {
  int w = 0, h = 0;
  if (!isWebp(head) || !WebPGetInfo(reinterpret_cast<const uint8_t*>(head.data()), head.size(), &w, &h)) return {0, 0};
  return {w, h};
}

DecodedPicture decodeWebp(std::string_view bytes, const PictureLimits& limits) {
  DecodedPicture result;
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &features) != VP8_STATUS_OK) {
    result.error = "broken WebP picture (no readable header)";
    return result;
  }
  const int w = features.width, h = features.height;
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    result.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 x 1 to " +
                   std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
    return result;
  }
  // The decoder's own buffers (a lossless picture's colour cache and rows, a lossy one's alpha
  // plane) stay within the size of the pixels again.
  const size_t pixels = size_t{static_cast<unsigned>(w)} * size_t{static_cast<unsigned>(h)} * 4;
  if (pixels > limits.byteBudget / 2) {
    result.error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " needs more than " +
                   std::to_string(limits.byteBudget) + " bytes";
    return result;
  }
  result.rgba.resize(pixels);
  if (!WebPDecodeRGBAInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), result.rgba.data(), pixels,
                          w * 4)) {
    result.rgba = {};
    result.error = "broken WebP picture";
    return result;
  }
  result.width = w;
  result.height = h;
  return result;
}

}  // namespace engine
