#pragma once
#include <string_view>

#include "engine/platform/picture_decoder.h"

namespace engine {

// True when the bytes open as a WebP file ("RIFF", a size, "WEBP").
bool isWebp(std::string_view bytes);

// Decodes a WebP picture within the limits; the size is read from its header before anything
// is allocated.
DecodedPicture decodeWebp(std::string_view bytes, const PictureLimits& limits);

// Width and height from the first bytes of a WebP file; {0, 0} when they do not tell.
std::pair<int, int> webpSize(std::string_view head);

}  // namespace engine
