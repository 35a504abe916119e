#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A slot in the scene's object table plus the generation of its occupant: a reused slot has a
// new generation, so an old id never answers for the new object.
struct ObjectId {
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  uint32_t slot = kNoSlot;
  uint32_t generation = 0;
  bool isNone() const { return slot == kNoSlot; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    // Through 64 bits: size_t is 32 bits wide in the browser build.
    return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) | id.slot);
  }
};
