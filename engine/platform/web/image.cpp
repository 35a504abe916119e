// Pictures in the browser: PNG through stb_image and stb_image_write (no SDL_image here).
#include "engine/platform/image.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/platform/files.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Larger pictures than any the game draws are refused before their pixels are allocated.
constexpr int kMaxSide = 8192;

// Called by stb with encoded bytes; context is the std::string that encodePng passes in.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

// Packs the pixel as 0xRRGGBBAA. With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4
// = 92. A point outside gives 0, the same value as fully transparent black.
uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::optional<Image> decodePng(const std::string& bytes) {
  // stb takes the length as an int, so longer input must be refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Only the header is read here; at the largest accepted size the pixels take 8192 * 8192 * 4 =
  // 268435456 bytes, which still fits an int.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    return std::nullopt;
  }
  // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
  // count and is not used further.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> loadPng(const std::filesystem::path& file) {
  auto bytes = files::readFile(file);
  if (!bytes) return std::nullopt;
  return decodePng(*bytes);
}

std::optional<std::string> encodePng(const Image& image) {
  // stb reads height rows of width * 4 bytes without knowing the buffer's size, so a mismatched
  // buffer would be read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return std::nullopt;
  }
  std::string out;
  if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return std::nullopt;
  }
  return out;
}

bool savePng(const std::filesystem::path& file, const Image& image) {
  auto bytes = encodePng(image);
  // When encoding fails nothing is written, so an existing file stays as it was.
  return bytes && files::writeFileAtomic(file, *bytes);
}

}  // namespace engine
