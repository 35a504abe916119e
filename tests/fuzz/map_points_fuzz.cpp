// The point texts of a map record ("x,y" joined by "|"), as the loading overlay reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/levels/Path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::Path path;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t bar = std::min(text.find('|', start), text.size());
    path.AddPoint(std::string(text.substr(start, bar - start)));
    start = bar + 1;
  }
  for (const auto& p : path.ParsedPoints()) {
    if (!(p.x == p.x) || !(p.y == p.y)) __builtin_trap();  // never a NaN
  }
  float v = 0;
  game::Path::ParseNumber(text, v);
  return 0;
}
