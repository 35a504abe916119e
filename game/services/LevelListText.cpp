/*
 * Splits level list texts and reads their entries as numbers without throwing.
 */
#include "game/services/LevelListText.h"

#include <charconv>

#include "game/base/Utility.h"

namespace game {

std::vector<std::string_view> SplitLevelList(std::string_view text) { return Utility::split(text, '|'); }

int DecimalOrZero(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // "12" gives 12, but "12x" stops early and gives 0.
  return ec == std::errc() && stop == end ? value : 0;
}

}  // namespace game
