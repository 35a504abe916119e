/*
 * Prepares pictures as surfaces in a renderer's pixel format and notes whether they are opaque or
 * one colour, which lets the target draw them more cheaply. The path and Image overloads both end
 * in the one that takes a surface. Until a target exists, EarlyPictures can act as the picture
 * warmer and start this work on workers; the first target then collects the futures through
 * takeEarlyPictures.
 */
#include "engine/platform/sdl/picture_pixels.h"

#include <SDL_image.h>

#include "engine/core/workers.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/render/pictures.h"

namespace engine {
namespace {

// Whether the picture is opaque, and whether it is one colour.
void inspect(PreparedSurface& p) {
  // If the lock fails, both flags stay false and the picture is simply blended. Pixels are
  // compared as whole 32-bit values, so other pixel sizes also count as not opaque. A format
  // without an alpha mask has nothing to fail the alpha test.
  SDL_Surface* surface = p.surface;
  if (SDL_LockSurface(surface) != 0) return;
  const SDL_PixelFormat* f = surface->format;
  const auto* rows = static_cast<const Uint8*>(surface->pixels);
  const Uint32 first = surface->w > 0 && surface->h > 0 ? *reinterpret_cast<const Uint32*>(rows) : 0;
  bool opaque = f->BytesPerPixel == 4 && surface->w > 0 && surface->h > 0;
  bool uniform = opaque;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if (f->Amask && (row[x] & f->Amask) != f->Amask) {
        opaque = uniform = false;
        break;
      }
      uniform = uniform && row[x] == first;
    }
  }
  SDL_UnlockSurface(surface);
  p.opaque = opaque;
  p.uniform = uniform;
  if (uniform) SDL_GetRGB(first, f, &p.colour.r, &p.colour.g, &p.colour.b);
}

// The format the renderers here take first (the accelerated ones and the offscreen surface).
constexpr Uint32 kEarlyFormat = SDL_PIXELFORMAT_ARGB8888;

void freeAll(PreparingSurfaces& surfaces) {
  for (auto& [name, ready] : surfaces) {
    // get waits for a decode still running, so its surface is freed too.
    if (SDL_Surface* surface = ready.get().surface) SDL_FreeSurface(surface);
  }
  surfaces.clear();
}

// Decodes announced pictures while no target is there to hear of them.
class EarlyPictures final : public PictureWarmer {
 public:
  ~EarlyPictures() override {
    if (pictureWarmer() == this) setPictureWarmer(nullptr);
    freeAll(pending_);
  }

  void warm(const std::string& name) override {
    if (pending_.count(name)) return;
    auto path = files::resourcePath(name);
    if (!path) return;
    // The path is copied into the task, which may outlive this call.
    pending_.emplace(name, workers::run([path = *path] { return prepareSurface(path, kEarlyFormat); }));
  }

  PreparingSurfaces takeFor(Uint32 format) {
    // Announcements stop coming here before the pictures are handed over. If the target draws in
    // ARGB8888 it gets the futures, finished or not, and must free their surfaces; for another
    // format the decodes are awaited and thrown away.
    if (pictureWarmer() == this) setPictureWarmer(nullptr);
    if (format != kEarlyFormat) freeAll(pending_);
    return std::exchange(pending_, {});
  }

 private:
  PreparingSurfaces pending_;
};

EarlyPictures& earlyPictures() {
  static EarlyPictures early;
  return early;
}

}  // namespace

PreparedSurface prepareSurface(const std::filesystem::path& path, Uint32 format) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {nullptr, std::string("not loaded: ") + IMG_GetError()};
  return prepareSurface(loaded, format);
}

// The first surface borrows the image's memory, which must hold width * height * 4 bytes and stay
// alive until the conversion has copied it.
PreparedSurface prepareSurface(const Image& image, Uint32 format) {
  // SDL only reads the pixels here, whatever the non-const signature says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {nullptr, std::string("not made: ") + SDL_GetError()};
  return prepareSurface(surface, format);
}

// The loaded surface is freed whether or not the conversion works, so the caller must not touch it
// afterwards. The caller owns the surface in the result.
PreparedSurface prepareSurface(SDL_Surface* loaded, Uint32 format) {
  PreparedSurface out;
  out.surface = SDL_ConvertSurfaceFormat(loaded, format, 0);
  SDL_FreeSurface(loaded);
  if (!out.surface) {
    out.error = std::string("not converted: ") + SDL_GetError();
    return out;
  }
  inspect(out);
  return out;
}

void decodePicturesBeforeTarget() {
  if (!workers::available() || pictureWarmer()) return;
  // The codec starts here, once, before any worker uses it.
  IMG_Init(IMG_INIT_PNG);
  setPictureWarmer(&earlyPictures());
}

PreparingSurfaces takeEarlyPictures(Uint32 format) { return earlyPictures().takeFor(format); }

}  // namespace engine
