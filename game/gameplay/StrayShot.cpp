/*
 * Builds a look-alike of a shot and moves it in a straight line until it is past the screen's
 * edge. Launch copies the pictures of the shot's object tree onto a new object and gives that
 * object a velocity; onUpdate then moves it by elapsed scene time and destroys it once it is out
 * of view.
 */
#include "game/gameplay/StrayShot.h"

#include <cmath>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/gameplay/Ball.h"
#include "game/ui/ScreenAdaptation.h"

namespace game {

namespace {
// About 30.3 ticks a second; Launch uses it to turn a per-tick speed into a per-second one.
constexpr double kTicksPerSecond = 1 / 0.033;  // the gameplay tick's pace
constexpr float kOut = 0.5f;                    // world units past the screen's edge where it ends
}  // namespace

void StrayShot::Launch(engine::GameObject parent, const Ball& shot, float angle, float unitsPerTick) {
  const engine::GameObject from = shot.gameObject();
  engine::GameObject ghost = parent.scene()->createObject("StrayShot", parent);
  ghost.setPosition(from.position());
  // Every picture of the shot, where it stands on the shot.
  std::function<void(engine::GameObject)> copy = [&](engine::GameObject o) {
    // An inactive object ends the descent here, so its children are not copied either.
    if (!o.activeInHierarchy()) return;
    for (const engine::Renderer* r : o.getComponents<engine::Renderer>()) {
      engine::GameObject part = parent.scene()->createObject(o.name(), ghost);
      part.setPosition(o.position());
      part.setRotation(o.rotation());
      // The parts all hang directly under the ghost, so each takes the scale accumulated over its
      // source's ancestors.
      part.setLocalScale(o.lossyScale());
      auto& c = part.addComponent<engine::Renderer>();
      c.kind = r->kind;
      c.sprite = r->sprite;
      c.meshSize = r->meshSize;
      c.materials = r->materials;
      c.sortingLayer = r->sortingLayer;
      c.orderInLayer = r->orderInLayer;
      c.flipX = r->flipX;
      c.picture = r->picture;
    }
    for (engine::GameObject child : o.children()) copy(child);
  };
  copy(from);
  const float a = engine::degToRad(angle);
  // 100 design units make one world unit: 33 units a tick gives 33 / 0.033 / 100 = 10 world units
  // a second.
  const float speed = static_cast<float>(unitsPerTick * kTicksPerSecond / 100.0);
  ghost.addComponent<StrayShot>().velocity_ = {std::sin(a) * speed, std::cos(a) * speed, 0};
}

void StrayShot::onUpdate() {
  const double now = scene().time();
  // A negative last_ marks the first update, which moves nothing because there is no earlier time
  // to measure from.
  const float dt = last_ < 0 ? 0 : static_cast<float>(now - last_);
  last_ = now;
  engine::GameObject self = gameObject();
  engine::Vec3 p = self.position();
  p.x += velocity_.x * dt;
  p.y += velocity_.y * dt;
  self.setPosition(p);
  const engine::Camera* cam = engine::Camera::main(scene());
  const float cx = cam ? cam->gameObject().position().x : 0;
  // Sideways the view is centred on the main camera, or on 0 without one; vertically it is centred
  // on view_y.
  if (std::fabs(p.x - cx) > ScreenAdaptation::view_width / 2 + kOut ||
      std::fabs(p.y - ScreenAdaptation::view_y) > ScreenAdaptation::view_height / 2 + kOut) {
    self.destroy();
  }
}

}  // namespace game
