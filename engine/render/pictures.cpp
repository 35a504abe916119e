#include "engine/render/pictures.h"

#include <array>
#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

// Width and height from a PNG's header chunk; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& name) {
  static std::map<std::string, std::pair<int, int>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::pair<int, int> size{0, 0};
  if (auto path = files::resourcePath(name)) {
    std::ifstream in(*path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
      static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      if (std::equal(sig, sig + 8, head.begin())) {
        auto be32 = [&](size_t at) {
          return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
        };
        size = {be32(16), be32(20)};
      }
    }
  }
  if (size.first <= 0) log::error("missing picture " + name);
  cache[name] = size;
  return size;
}

}  // namespace

SpriteFrame pictureFrame(const std::string& name, Vec2 pivot) {
  const auto [w, h] = pngSize(name);
  SpriteFrame f;
  f.texture = name;
  f.w = w;
  f.h = h;
  f.pivot = pivot;
  return f;
}

}  // namespace engine
