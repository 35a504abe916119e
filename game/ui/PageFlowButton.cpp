/*
 * Shades the button's picture during a press and lets its collider decide whether the release
 * counts.
 */
#include "game/ui/PageFlowButton.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"

namespace game {

void PageFlowButton::tint(float shade) {
  if (auto* r = gameObject().getComponent<engine::Renderer>()) {
    engine::Color& c = r->material().color;
    c = {shade, shade, shade, c.a};
  }
}

void PageFlowButton::onPointerDown(const engine::PointerEvent&) { tint(0.75f); }

void PageFlowButton::onPointerUp(const engine::PointerEvent& e) {
  // The tint is restored before the area test, so a release elsewhere, which sends nothing, also
  // brightens the button.
  tint(1);
  auto* area = gameObject().getComponent<engine::Collider2D>();
  if (area && area->contains(e.world)) engine::SendMessage(target, handler);
}

}  // namespace game
