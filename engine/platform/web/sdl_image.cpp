// IMG_Load for the window back end in the browser, over the engine's own PNG decoder.
#include <SDL.h>

#include <cstring>

#include "engine/platform/image.h"
#include "engine/platform/web/include/SDL_image.h"

extern "C" {

// The caller owns the returned surface; on null, IMG_GetError gives the reason.
SDL_Surface* IMG_Load(const char* file) {
  auto image = engine::loadPng(file);
  if (!image) {
    SDL_SetError("not a readable PNG picture: %s", file);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const size_t row = static_cast<size_t>(image->width) * 4;
  // Rows are copied one at a time because the surface's pitch may be wider than the picture's
  // packed rows: 3 pixels take 12 bytes, yet the next surface row starts wherever the pitch puts
  // it.
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                image->rgba.data() + row * static_cast<size_t>(y), row);
  }
  return surface;
}

const char* IMG_GetError(void) { return SDL_GetError(); }

}
