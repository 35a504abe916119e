#pragma once
// Pictures' pixels made ready for a renderer: decoded, converted to its format and looked over.
// Pure work on surfaces of their own, so workers do it.
#include <SDL.h>

#include <filesystem>
#include <future>
#include <string>
#include <unordered_map>

#include "engine/platform/image.h"

namespace engine {

struct PreparedSurface {
  SDL_Surface* surface = nullptr;  // null: failed, for `error`
  std::string error;
  bool opaque = false;   // every pixel has full alpha
  bool uniform = false;  // opaque, and every pixel has the same colour
  SDL_Color colour{};    // that colour
};

// A packaged picture file.
PreparedSurface prepareSurface(const std::filesystem::path& path, Uint32 format);
// Pixels in memory, which are only read.
PreparedSurface prepareSurface(const Image& image, Uint32 format);
// A loaded surface, which it takes.
PreparedSurface prepareSurface(SDL_Surface* loaded, Uint32 format);

using PreparingSurfaces = std::unordered_map<std::string, std::future<PreparedSurface>>;

// The packaged pictures announced before any target was there (decodePicturesBeforeTarget),
// for the first target to draw in `format`; none, and their surfaces freed, for any other.
// Announcements go to that target from now on.
PreparingSurfaces takeEarlyPictures(Uint32 format);

}  // namespace engine
