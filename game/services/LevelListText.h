#pragma once
#include <string_view>
#include <vector>

namespace game {

// The reading side of level list texts ("|"-joined decimal entries) and of the decimal texts the
// server and the companion send, shared by the saved data and the platform bridges.

// The entries in order; a text without a bar is one entry (the empty text one empty entry).
std::vector<std::string_view> SplitLevelList(std::string_view text);

// The value of a text that is a decimal integer within an int and nothing else, else 0: a
// damaged entry costs only itself.
int DecimalOrZero(std::string_view text);

}  // namespace game
