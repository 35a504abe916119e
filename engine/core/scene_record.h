#pragma once
// The scene's own bookkeeping, shared by the files that implement scene.h, game_object.h,
// component.h and sequence.h; nothing outside engine/core includes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

struct Scene::Record {
  uint32_t generation = 0;
  bool used = false;
  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroying = false;
  ObjectId parent;
  std::vector<ObjectId> children;
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components;
};

struct Scene::Sequence {
  Ref<Component> owner;
  std::string name;
  std::vector<SequenceStep> steps;
  size_t next = 0;
  double waitStart = 0;
  bool done = false;
};

// Inline: every handle call goes through it.
inline Scene::Record* Scene::record(ObjectId id) const {
  if (id.isNone() || id.slot >= records_.size()) return nullptr;
  Record* r = records_[id.slot].get();
  return (r->used && r->generation == id.generation) ? r : nullptr;
}

inline bool Scene::runs(const Component& c) const {
  const Record* r = c.enabled_ ? record(c.owner_) : nullptr;
  return r && r->activeInHierarchy && !r->destroying;
}

}  // namespace engine
