/*
 * Holds the working parts of three components: hit tests for colliders, sprite choice for
 * animators, and the mapping between screen and world for cameras. Each reads its position or
 * renderer through its GameObject at call time. Both camera mappings go through viewport, so they
 * agree on where the bars are.
 */
#include "engine/render/components.h"

#include <cmath>

#include "engine/core/scene.h"

namespace engine {

// The point is moved and turned back into the object's frame, while scale is applied to the shape,
// so nothing is divided by a zero scale. At a rotation of 90 degrees, a point 2 above the origin
// becomes (2, 0). Points on the edge count as inside.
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
    // The larger scale is used so the shape stays a circle: radius 1 at scale (2, 3) becomes 3.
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
  // Order matters: the first rule whose state is true wins, and a state that was never set counts
  // as false. With no match and no valid default, the sprite stays as it is.
  for (const auto& [state, frame] : rules) {
    if (getBool(state)) {
      r->sprite = frame;
      return;
    }
  }
  if (defaultFrame.valid()) r->sprite = defaultFrame;
}

Camera::Viewport Camera::viewport(int w, int h) const {
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  if (aspect <= 0 || sw <= 0 || sh <= 0) return {0, 0, sw, sh};
  // Whole pixels, so the bars have clean edges and an exact fit has none.
  if (sw > sh * aspect) {
    // Bars go left and right: 1920 by 1080 at aspect 4:3 gives a width of 1440 starting at x =
    // 240.
    const float vw = std::round(sh * aspect);
    return {std::floor((sw - vw) / 2), 0, vw, sh};
  }
  const float vh = std::round(sw / aspect);
  return {0, std::floor((sh - vh) / 2), sw, vh};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const Scene& s = scene();
  const Vec3 c = gameObject().position();
  const Viewport v = viewport(s.screenWidth(), s.screenHeight());
  const float halfW = orthographicSize * aspect;
  const float wx = c.x + ((screen.x - v.x) / v.w - 0.5f) * 2 * halfW;
  // Screen y grows downward and world y upward, hence the reversed subtraction: the viewport's top
  // edge maps to c.y + orthographicSize.
  const float wy = c.y + (0.5f - (screen.y - v.y) / v.h) * 2 * orthographicSize;
  return {wx, wy, 0};
}

// The inverse of screenToWorld. It divides by orthographicSize and aspect, so neither may be zero.
Vec2 Camera::worldToScreen(Vec3 world) const {
  const Scene& s = scene();
  const Vec3 c = gameObject().position();
  const Viewport v = viewport(s.screenWidth(), s.screenHeight());
  const float halfW = orthographicSize * aspect;
  const float sx = v.x + ((world.x - c.x) / (2 * halfW) + 0.5f) * v.w;
  const float sy = v.y + (0.5f - (world.y - c.y) / (2 * orthographicSize)) * v.h;
  return {sx, sy};
}

Camera* Camera::main(Scene& scene) {
  GameObject& cached = scene.cameraCache();
  if (cached.activeInHierarchy() && !cached.destroying()) {
    // The cached camera is kept while it stays usable, even if an earlier object gains an enabled
    // one.
    if (Camera* c = cached.getComponent<Camera>(); c && c->enabled()) return c;
  }
  Camera* found = nullptr;
  scene.forEachObject([&](GameObject o, int) {
    if (found || !o.activeInHierarchy() || o.destroying()) return;
    if (Camera* c = o.getComponent<Camera>(); c && c->enabled()) found = c;
  });
  // cached is a reference into the scene, so this assignment is what the next call sees.
  cached = found ? found->gameObject() : GameObject();
  return found;
}

}  // namespace engine
