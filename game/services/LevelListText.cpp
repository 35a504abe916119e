#include "game/services/LevelListText.h"

#include <charconv>

namespace game {

std::vector<std::string_view> SplitLevelList(std::string_view text) {
  std::vector<std::string_view> entries;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    entries.push_back(text.substr(start, bar - start));  // the rest when there is no bar
    if (bar == std::string_view::npos) return entries;
    start = bar + 1;
  }
}

int DecimalOrZero(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end ? value : 0;
}

}  // namespace game
