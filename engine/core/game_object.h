#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Scene;
class Component;

// Weak handle to a scene object. It reads as none once the object is destroyed; every accessor
// on a dead handle is a harmless no-op returning a default.
class GameObject {
 public:
  GameObject() = default;
  GameObject(Scene* scene, ObjectId id) : scene_(scene), id_(id) {}

  bool alive() const;
  explicit operator bool() const { return alive(); }
  friend bool operator==(const GameObject& a, const GameObject& b) {
    return a.scene_ == b.scene_ && a.id_ == b.id_;
  }

  Scene* scene() const { return scene_; }
  ObjectId id() const { return id_; }

  const std::string& name() const;
  void setName(std::string name) const;
  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active) const;

  GameObject parent() const;
  // Keeps the local transform, so the object moves with its new parent.
  void setParent(GameObject parent) const;
  size_t childCount() const;
  GameObject child(size_t index) const;
  std::vector<GameObject> children() const;
  // Direct child by name, or a path of names joined by "/".
  GameObject find(std::string_view path) const;

  // Transform: local values relative to the parent, world values through the parent chain.
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p) const;
  Vec3 position() const;
  void setPosition(Vec3 p) const;
  float localRotation() const;  // degrees about the axis out of the screen
  void setLocalRotation(float degrees) const;
  float rotation() const;
  void setRotation(float degrees) const;
  Vec3 localScale() const;
  void setLocalScale(Vec3 s) const;
  Vec3 lossyScale() const;
  // Maps a point given relative to this object into world space.
  Vec3 transformPoint(Vec3 local) const;

  // Deferred: the subtree leaves the scene at the end of the frame.
  void destroy() const;
  bool destroying() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) const;
  // The pointer is for use within the current call only; keep a Ref<T> across frames.
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren() const;
  std::vector<Component*> components() const;
  // Indexed access without building a list, for the per-frame paths.
  size_t componentCount() const;
  Component* componentAt(size_t index) const;
  // Every component, for a lookup within the current call: empty on a dead handle.
  std::span<const std::unique_ptr<Component>> componentList() const;

 private:
  Component& attach(std::unique_ptr<Component> c, uint8_t hooks) const;
  Scene* scene_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
