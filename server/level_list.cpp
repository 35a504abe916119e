/*
 * Converts level lists between "|"-joined text and vectors, and merges two of them. Parsing is all
 * or nothing: one bad entry rejects the whole text.
 */
#include "server/level_list.h"

#include <algorithm>
#include <limits>

namespace server {

std::optional<int> parseCount(std::string_view text) {
  // Ten digits reach at most 9999999999, which fits a long long, so the sum cannot overflow before
  // the int check.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<LevelList> parseLevelList(std::string_view text) {
  LevelList list;
  size_t start = 0;
  while (true) {
    if (list.size() == kMaxLevels) return std::nullopt;
    const size_t bar = text.find('|', start);
    // An empty entry fails in parseCount, so "", "3||5" and "3|" are all refused.
    const auto entry = parseCount(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (!entry) return std::nullopt;
    list.push_back(*entry);
    if (bar == std::string_view::npos) return list;
    start = bar + 1;
  }
}

std::string joinLevelList(const LevelList& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text += '|';
    text += std::to_string(list[i]);
  }
  return text;
}

LevelList mergeLevelLists(const LevelList& kept, const LevelList& sent) {
  // The longer length wins and a missing level counts as 0: {3, 1} with {2, 2, 1} gives {3, 2, 1}.
  LevelList merged(std::max(kept.size(), sent.size()), 0);
  for (size_t i = 0; i < merged.size(); ++i) {
    const int a = i < kept.size() ? kept[i] : 0;
    const int b = i < sent.size() ? sent[i] : 0;
    merged[i] = std::max(a, b);
  }
  return merged;
}

}  // namespace server
