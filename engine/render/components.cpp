#include "engine/render/components.h"

#include <cmath>

#include "engine/core/scene.h"

namespace engine {

bool Collider2D::contains(Vec3 world) const {
  const GameObject obj = gameObject();
  const Vec3 origin = obj.position();
  const Vec3 scale = obj.lossyScale();
  const float rad = degToRad(-obj.rotation());
  const float dx = world.x - origin.x, dy = world.y - origin.y;
  // Into the object's own frame.
  const float lx = std::cos(rad) * dx - std::sin(rad) * dy;
  const float ly = std::sin(rad) * dx + std::cos(rad) * dy;
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  const float cx = offset.x * sx, cy = offset.y * sy;
  if (shape == Shape::Circle) {
    const float r = radius * std::max(sx, sy);
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= r * r;
  }
  return std::fabs(lx - cx) <= size.x * sx * 0.5f && std::fabs(ly - cy) <= size.y * sy * 0.5f;
}

void Animator::setBool(const std::string& state, bool value) {
  states_[state] = value;
  apply();
}

bool Animator::getBool(const std::string& state) const {
  auto it = states_.find(state);
  return it != states_.end() && it->second;
}

void Animator::apply() {
  Renderer* r = gameObject().getComponent<Renderer>();
  if (!r) return;
  for (const auto& [state, frame] : rules) {
    if (getBool(state)) {
      r->sprite = frame;
      return;
    }
  }
  if (defaultFrame.valid()) r->sprite = defaultFrame;
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const Scene& s = scene();
  const Vec3 c = gameObject().position();
  const float halfW = orthographicSize * aspect;
  const float wx = c.x + (screen.x / static_cast<float>(s.screenWidth()) - 0.5f) * 2 * halfW;
  const float wy = c.y + (0.5f - screen.y / static_cast<float>(s.screenHeight())) * 2 * orthographicSize;
  return {wx, wy, 0};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  const Scene& s = scene();
  const Vec3 c = gameObject().position();
  const float halfW = orthographicSize * aspect;
  const float sx = ((world.x - c.x) / (2 * halfW) + 0.5f) * static_cast<float>(s.screenWidth());
  const float sy = (0.5f - (world.y - c.y) / (2 * orthographicSize)) * static_cast<float>(s.screenHeight());
  return {sx, sy};
}

Camera* Camera::main(Scene& scene) {
  GameObject& cached = scene.cameraCache();
  if (cached.activeInHierarchy() && !cached.destroying()) {
    if (Camera* c = cached.getComponent<Camera>(); c && c->enabled()) return c;
  }
  Camera* found = nullptr;
  scene.forEachObject([&](GameObject o, int) {
    if (found || !o.activeInHierarchy() || o.destroying()) return;
    if (Camera* c = o.getComponent<Camera>(); c && c->enabled()) found = c;
  });
  cached = found ? found->gameObject() : GameObject();
  return found;
}

}  // namespace engine
