/*
 * Converts between PNG bytes and Image. Decoding goes through decodePicture, with its error text
 * logged and dropped; encoding wraps the pixels in an SDL surface and lets SDL_image write to an
 * SDL_RWops whose callbacks grow a std::string. loadPng and savePng put file reading and writing
 * around these two, and failure comes back as nullopt or false.
 */
#include "engine/platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/picture_decoder.h"

namespace engine {
namespace {

void ensurePngCodec() {
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)ready;
}

// SDL has no growable memory stream, so the encoder writes through this one.
struct StringStream {
  std::string* out;
  size_t pos;
};

Sint64 streamSize(SDL_RWops* rw) {
  auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
  return static_cast<Sint64>(s->out->size());
}

// The position may go past the end; a later write then grows the string, and resize fills the gap
// with zero bytes.
Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s->pos);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(s->out->size());
  const Sint64 at = base + offset;
  if (at < 0) return SDL_SetError("seek before start");
  s->pos = static_cast<size_t>(at);
  return at;
}

// Copies whole items only: with 10 bytes left and size 4 it reads 2 items and moves on by 8. The
// size check also guards the division.
size_t streamRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
  auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
  if (size == 0 || s->pos >= s->out->size()) return 0;
  const size_t n = std::min(count, (s->out->size() - s->pos) / size);
  std::memcpy(ptr, s->out->data() + s->pos, n * size);
  s->pos += n * size;
  return n;
}

// Overwrites in place and grows the string only when the write passes its end: 4 bytes at position
// 8 of a 10-byte string make it 12 long.
size_t streamWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
  auto* s = static_cast<StringStream*>(rw->hidden.unknown.data1);
  const size_t bytes = size * count;
  if (s->out->size() < s->pos + bytes) s->out->resize(s->pos + bytes);
  std::memcpy(s->out->data() + s->pos, ptr, bytes);
  s->pos += bytes;
  return count;
}

// Frees the SDL_RWops alone; the string and the StringStream belong to encodePng.
int streamClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

// Outside the picture the result is 0, the same as a transparent black pixel. At width 4, pixel
// (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::optional<Image> decodePng(const std::string& bytes) {
  auto decoded = decodePicture(bytes);
  if (!decoded.ok()) {
    log::warning("picture not decoded: " + decoded.error);
    return std::nullopt;
  }
  return Image{decoded.width, decoded.height, std::move(decoded.rgba)};
}

std::optional<Image> loadPng(const std::filesystem::path& file) {
  auto bytes = files::readFile(file);
  if (!bytes) return std::nullopt;
  return decodePng(*bytes);
}

std::optional<std::string> encodePng(const Image& image) {
  // SDL reads height rows of width * 4 bytes straight from the vector, so its size must match
  // exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return std::nullopt;
  }
  ensurePngCodec();
  // SDL only reads the pixels here, whatever the non-const signature says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) return std::nullopt;
  std::string out;
  StringStream stream{&out, 0};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &stream;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  // The 1 hands rw over to SDL_image, which closes it through streamClose, so it is not freed
  // here.
  const int rc = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) {
    log::error(std::string("PNG encoding failed: ") + SDL_GetError());
    return std::nullopt;
  }
  return out;
}

bool savePng(const std::filesystem::path& file, const Image& image) {
  auto bytes = encodePng(image);
  // A failed encode stops before the write, leaving the file untouched.
  return bytes && files::writeFileAtomic(file, *bytes);
}

}  // namespace engine
