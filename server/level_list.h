#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A per-level integer list as the game sends it: decimal entries joined by "|", entry i for
// level i + 1.
using LevelList = std::vector<int>;

// Longest list taken from a client; the game has well under a hundred levels.
inline constexpr size_t kMaxLevels = 1000;

// A whole number of at most ten digits that fits an int, no sign; nullopt otherwise.
std::optional<int> parseCount(std::string_view text);

// nullopt unless every entry is a count and there are 1 to kMaxLevels of them.
std::optional<LevelList> parseLevelList(std::string_view text);
std::string joinLevelList(const LevelList& list);

// The better of two copies, level by level: stars and best scores only ever grow, so a device
// that starts afresh cannot wipe the progress kept here.
LevelList mergeLevelLists(const LevelList& kept, const LevelList& sent);

}  // namespace server
