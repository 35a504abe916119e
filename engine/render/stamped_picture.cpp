/*
 * Composes a picture on the CPU by printing one decoded source image many times onto a canvas
 * filled with an opaque ground. Each print blends over what earlier ones left, so later stamps lie
 * on top. The finished pixels are moved into a Picture, whose handle goes to the caller.
 */
#include "engine/render/stamped_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"

namespace engine {
namespace {

// The clamp keeps tints within 0..255, so the blended result always fits a byte.
int toByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Prints `src` over the opaque `canvas`, nearest pixel, as the renderers draw a tinted sprite.
void print(Image& canvas, const Image& src, const Stamp& s) {
  const int w = static_cast<int>(std::lround(s.size.x)), h = static_cast<int>(std::lround(s.size.y));
  if (w <= 0 || h <= 0) return;
  const int left = static_cast<int>(std::floor(s.centre.x - s.size.x / 2));
  const int top = static_cast<int>(std::floor(s.centre.y - s.size.y / 2));
  const int tint[4] = {toByte(s.tint.r), toByte(s.tint.g), toByte(s.tint.b), toByte(s.tint.a)};
  // Only the loop bounds are clipped; sampling still counts from the unclipped top and left, so a
  // stamp hanging over an edge is cut, not shifted.
  for (int y = std::max(0, top); y < std::min(canvas.height, top + h); ++y) {
    const int sy = (y - top) * src.height / h;
    for (int x = std::max(0, left); x < std::min(canvas.width, left + w); ++x) {
      const int sx = (x - left) * src.width / w;
      const uint8_t* from = &src.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) + static_cast<size_t>(sx)) * 4];
      uint8_t* to = &canvas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x)) * 4];
      const int a = from[3] * tint[3] / 255;
      for (int c = 0; c < 3; ++c) {
        const int colour = from[c] * tint[c] / 255;
        // Adding 127 rounds to nearest: 200 at alpha 128 over 100 gives 38427 / 255 = 150. Canvas
        // alpha is never written and stays 255.
        to[c] = static_cast<uint8_t>((colour * a + to[c] * (255 - a) + 127) / 255);
      }
    }
  }
}

}  // namespace

std::shared_ptr<const Picture> stampedPicture(int w, int h, Color ground, const std::string& name,
                                              const std::vector<Stamp>& stamps) {
  const auto path = files::resourcePath(name);
  const auto src = path ? loadPng(*path) : std::nullopt;
  // Also rejects an empty or negative canvas, whose size would wrap to a huge number when cast
  // below.
  if (!src || src->width <= 0 || src->height <= 0 || w <= 0 || h <= 0) {
    log::error("picture " + name + " not stamped");
    return nullptr;
  }
  Image canvas;
  canvas.width = w;
  canvas.height = h;
  canvas.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const uint8_t fill[4] = {static_cast<uint8_t>(toByte(ground.r)), static_cast<uint8_t>(toByte(ground.g)),
                           static_cast<uint8_t>(toByte(ground.b)), 255};
  for (size_t i = 0; i < canvas.rgba.size(); i += 4) std::copy(fill, fill + 4, canvas.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  for (const Stamp& s : stamps) print(canvas, *src, s);
  return Picture::fromImage(std::move(canvas));
}

}  // namespace engine
