#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

// Mouse and touch presses in window pixels, queued by the platform and delivered in step 2 of
// the frame. A press goes to the topmost enabled collider under the pointer, in drawing order;
// its moves and its release go to that same object wherever the pointer is.
class PointerRouter {
 public:
  enum class Action { Down, Move, Up };
  void push(Action action, Vec2 screen) { queue_.push_back({action, screen}); }
  void deliver(Scene& scene);

  Vec2 screenPosition() const { return position_; }
  bool pressed() const { return down_; }
  // The object that holds the current press, if any.
  GameObject captured() const { return captured_; }
  // Topmost enabled collider at a window point, or none.
  static GameObject hitTest(Scene& scene, Vec2 screen);

 private:
  struct Queued {
    Action action;
    Vec2 screen;
  };
  std::vector<Queued> queue_;
  Vec2 position_;
  bool down_ = false;
  GameObject captured_;
};

// The pointer in world units through the main camera (the design point of a press, once
// converted by the game).
Vec3 pointerWorldPosition(Scene& scene);

}  // namespace engine
