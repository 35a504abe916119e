#pragma once
#include <cstdint>
#include <vector>

namespace game {

// Small integer list; its users add a value only when absent, so it acts as an ordered set.
class MyArray {
 public:
  std::vector<int32_t> My;

  bool Contains(int32_t Value) const {
    for (int32_t v : My) {
      if (v == Value) return true;
    }
    return false;
  }
  int32_t Get(int index) const { return My.at(static_cast<size_t>(index)); }
  void Add(int32_t Value) { My.push_back(Value); }
  int Count() const { return static_cast<int>(My.size()); }
};

}  // namespace game
