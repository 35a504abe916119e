#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/params.h"

namespace engine {

class Scene;
class SequenceBuilder;

struct PointerEvent {
  Vec3 world;     // pointer position in world units
  Vec2 screen;    // pointer position in window pixels
};

// Base of everything attached to a scene object. The scene calls the hooks; a component never
// outlives its object, and code elsewhere refers to it through Ref<T>.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Class name as shown in the state dump.
  virtual std::string_view className() const = 0;

  GameObject gameObject() const { return GameObject(scene_, owner_); }
  Scene& scene() const { return *scene_; }
  uint32_t componentId() const { return id_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Call by name: answers true when this component has an operation called `name`.
  virtual bool Answer(std::string_view name, const Params& params);

  // Hooks.
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onFocus(bool /*focused*/) {}
  virtual void onQuit() {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // A key press, by SDL key name ("Escape", "M", "Space").
  virtual void onKeyDown(std::string_view /*key*/) {}

  // Timed sequences owned by this component; they end when it is destroyed.
  SequenceBuilder startSequence(std::string name);
  void stopSequence(std::string_view name);
  void stopAllSequences();

  // The per-frame hooks class T overrides: the scene keeps lists of those, so a frame calls
  // nobody for an empty hook.
  enum Hook : uint8_t { kUpdates = 1, kLateUpdates = 2, kHearsKeys = 4 };
  template <class T>
  static constexpr uint8_t hooksOf() {
    return (std::is_same_v<decltype(&T::onUpdate), void (Component::*)()> ? 0 : kUpdates) |
           (std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()> ? 0 : kLateUpdates) |
           (std::is_same_v<decltype(&T::onKeyDown), void (Component::*)(std::string_view)> ? 0 : kHearsKeys);
  }

 protected:
  Component() = default;

 private:
  friend class Scene;
  friend class GameObject;
  Scene* scene_ = nullptr;
  ObjectId owner_;
  uint32_t id_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool enableNotified_ = false;
  bool enablePending_ = false;  // made inside a template being built: hears of it once complete
  bool dead_ = false;           // its object is being freed
  bool draws_ = false;          // a Renderer, found once when attached
};

// The operations a class answers by name, declared beside its methods:
//   static const MessageTable<Foo> table{{"Tick", [](Foo& f, const Params&) { f.Tick(); }}};
template <class C>
class MessageTable {
 public:
  using Handler = void (*)(C&, const Params&);
  MessageTable(std::initializer_list<std::pair<std::string_view, Handler>> entries)
      : entries_(entries) {}
  bool call(C& self, std::string_view name, const Params& params) const {
    for (const auto& [n, h] : entries_) {
      if (n == name) {
        h(self, params);
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::pair<std::string_view, Handler>> entries_;
};

// Weak reference to a component: the object's handle plus the component's id on it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) {  // NOLINT(google-explicit-constructor): a component converts to its reference
    if (c) {
      object_ = c->gameObject();
      id_ = c->componentId();
    }
  }
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject gameObject() const { return get() ? object_ : GameObject(); }
  void reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_ && a.id_ == b.id_; }

 private:
  GameObject object_;
  uint32_t id_ = 0;
};

// Calls `name` on every component of `target` that answers it; returns how many did. An unknown
// name does nothing but leave a debug-log line.
int SendMessage(GameObject target, std::string_view name, const Params& params = nullptr);

// GameObject's component templates, here where Component is complete.
template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) const {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  attach(std::move(c), Component::hooksOf<T>());
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : componentList()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (Component* c : components()) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (const GameObject& child : children()) {
    if (T* t = child.getComponentInChildren<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Ref<T>::get() const {
  for (const auto& c : object_.componentList()) {
    if (c->componentId() == id_) return static_cast<T*>(c.get());
  }
  return nullptr;
}

}  // namespace engine
