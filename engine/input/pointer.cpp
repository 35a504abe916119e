/*
 * Turns queued presses into component callbacks: deliver drains the queue, hitTest picks the
 * object a press lands on, and captured_ holds that object until the release. Without a main
 * camera hitTest finds nothing, so a press then captures no object.
 */
#include "engine/input/pointer.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/draw_order.h"

namespace engine {

GameObject PointerRouter::hitTest(Scene& scene, Vec2 screen) {
  Camera* cam = Camera::main(scene);
  if (!cam) return {};
  const Vec3 world = cam->screenToWorld(screen);
  GameObject best;
  DrawOrder bestOrder;
  scene.forEachActive([&](GameObject o, const WorldTransform& worldTransform, int tree) {
    auto* col = o.getComponent<Collider2D>();
    if (!col || !col->enabled() || !col->contains(world)) return;
    DrawOrder order;
    // An object that draws is ranked by its renderer's layer and order; the collider's own fields
    // count only when there is no renderer.
    if (auto* r = o.getComponent<Renderer>()) {
      order = {scene.sortingLayerIndex(r->sortingLayer), r->orderInLayer, worldTransform.position.z, tree};
    } else {
      order = {scene.sortingLayerIndex(col->sortingLayer), col->orderInLayer, worldTransform.position.z, tree};
    }
    // The strict comparison keeps the object visited first when two rank equal.
    if (!best || bestOrder < order) {
      best = o;
      bestOrder = order;
    }
  });
  return best;
}

void PointerRouter::deliver(Scene& scene) {
  std::vector<Queued> events;
  // Swapped out first, so an event pushed by a callback waits for the next deliver and does not
  // grow the vector being looped over.
  events.swap(queue_);
  Camera* cam = Camera::main(scene);
  for (const Queued& e : events) {
    position_ = e.screen;
    PointerEvent pe{cam ? cam->screenToWorld(e.screen) : Vec3{}, e.screen};
    switch (e.action) {
      case Action::Down: {
        down_ = true;
        captured_ = hitTest(scene, e.screen);
        for (Component* c : captured_.components()) c->onPointerDown(pe);
        break;
      }
      case Action::Move:
        if (down_) {
          for (Component* c : captured_.components()) c->onPointerDrag(pe);
        }
        break;
      case Action::Up: {
        down_ = false;
        GameObject target = captured_;
        // Cleared before the callbacks, so captured() is already empty while onPointerUp runs.
        captured_ = GameObject();
        for (Component* c : target.components()) c->onPointerUp(pe);
        break;
      }
    }
  }
}

Vec3 pointerWorldPosition(Scene& scene) {
  Camera* cam = Camera::main(scene);
  return cam ? cam->screenToWorld(scene.pointer().screenPosition()) : Vec3{};
}

}  // namespace engine
