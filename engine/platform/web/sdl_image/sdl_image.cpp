// What the engine asks of SDL_image, in the browser: PNG and WebP, read through the engine's
// own picture decoder, and PNG written with stb_image_write.
#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/platform/image.h"
#include "engine/platform/web/sdl_image/SDL_image.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Receives the encoded bytes from stb_image_write; the context is the SDL_RWops handed to
// stbi_write_png_to_func.
void writeTo(void* context, void* data, int size) {
  SDL_RWwrite(static_cast<SDL_RWops*>(context), data, 1, static_cast<size_t>(size));
}

}  // namespace

extern "C" {

// Reports only the PNG bit as ready, and only if asked for: flags 3 give 2, flags 1 give 0.
int IMG_Init(int flags) { return flags & IMG_INIT_PNG; }

SDL_Surface* IMG_Load(const char* file) {
  auto image = engine::loadPng(file);
  if (!image) {
    SDL_SetError("not a readable picture: %s", file);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const size_t row = static_cast<size_t>(image->width) * 4;
  // The decoded rows are tightly packed while the surface's may be padded, so each is placed by
  // the pitch.
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                image->rgba.data() + row * static_cast<size_t>(y), row);
  }
  return surface;
}

int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
  int rc = -1;
  // Works on a converted copy, so the caller's surface keeps its format and the encoder gets four
  // bytes a pixel in the order it expects.
  if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
    SDL_LockSurface(rgba);
    // The encoder returns nonzero for success, which is turned here into 0 for success and -1 for
    // failure.
    rc = stbi_write_png_to_func(writeTo, dst, rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch) ? 0 : -1;
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  if (rc != 0) SDL_SetError("PNG not written");
  // With freedst set, dst is closed after a failure too, so the caller must not use it again.
  if (freedst) SDL_RWclose(dst);
  return rc;
}

const char* IMG_GetError(void) { return SDL_GetError(); }

}  // extern "C"
