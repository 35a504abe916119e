/*
 * Gives a press its feedback, undoes it on release and reports the click. The release handler
 * tells the listeners first and only then locks the collider, if the button is set to click once.
 * The lock ends after a wait or when the object is enabled again.
 */
#include "game/display/GameButton.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween.h"
#include "game/base/GameConfig.h"

namespace game {

void GameButton::onStart() {
  sr.reset();
  // The first sprite renderer found takes the tint; without one the tint feedback does nothing.
  for (engine::Renderer* r : gameObject().getComponents<engine::Renderer>()) {
    if (r->kind == engine::Renderer::Kind::Sprite) {
      sr = r;
      break;
    }
  }
}

void GameButton::onEnable() {
  if (onceClick) setCollider(true);
}

// The waiting unlock captures this and must not outlive the button.
void GameButton::onDestroy() { stopSequence("Enable"); }

void GameButton::onPointerDown(const engine::PointerEvent&) {
  if (Anim_type == 0) {
    if (sr) sr->material().color = {1, 1, 1, PressAlpha};
  } else if (Anim_type == 1) {
    // Release returns to this height: a press at y 2 sinks to 1.9 and comes back to 2.
    source_y = gameObject().position().y;
    engine::TweenOptions o;
    o.time = 0.2f;
    scene().tweens().moveTo(gameObject(), {0, source_y - 0.1f, 0}, o, engine::Space::World,
                            engine::AxisY);
  }
  Draging = true;
}

void GameButton::onPointerDrag(const engine::PointerEvent&) {
  if (!LookDraging || !Draging) return;
  const engine::Vec3 w = engine::pointerWorldPosition(scene());
  dispatchEvent(DEvent::EVENT_MOUSE_DRAG_UP, std::make_shared<DEvent>(w.x, w.y));
}

void GameButton::onPointerUp(const engine::PointerEvent&) {
  if (Anim_type == 0) {
    if (sr) sr->material().color = {1, 1, 1, 1};
  } else if (Anim_type == 1) {
    engine::TweenOptions o;
    o.time = 0.2f;
    scene().tweens().moveTo(gameObject(), {0, source_y, 0}, o, engine::Space::World,
                            engine::AxisY);
  }
  Draging = false;
  dispatchEvent(Event::EVENT_MOUSE_UP);
  // A listener may have destroyed the button or switched its own object off; the latter
  // leaves it unlocked.
  if (!gameObject() || !onceClick || !gameObject().activeSelf()) return;
  setCollider(false);
  // Without ButtonWait the collider stays off until onEnable.
  if (ButtonWait) {
    startSequence("Enable").wait(ButtonWaitTime).then([this] { setCollider(true); });
  }
}

void GameButton::setCollider(bool on) {
  if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(on);
}

}  // namespace game
