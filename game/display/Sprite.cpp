/*
 * Applies a visible object's position, rotation and alpha, and runs its named per-frame callback.
 * Positions and rotations are stored in design space and converted through CoordinateSystem on the
 * way to the object, while alpha is pushed down a whole subtree. onEnterFrame registers a callback
 * name with its params; onUpdate then leads to DoEnterEvent, which sends that name as a message
 * for an Answer table to pick up. RemoveEnterFrame ends this, and Dispose calls it before
 * destroying the object.
 */
#include "game/display/Sprite.h"

#include <cmath>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/base/CoordinateSystem.h"

namespace game {

template <class Base>
void SpriteCore<Base>::visible(bool value) {
  engine::Collider2D* collider = this->gameObject().template getComponent<engine::Collider2D>();
  if (value) {
    // A half-faded object, say at 0.5, also goes to full alpha here.
    if (_alpha != 1) {
      _alpha = 1;
      alphaTo(this->gameObject(), 1);
    }
    if (collider) collider->setEnabled(true);
    return;
  }
  if (_alpha == 0) return;
  _alpha = 0;
  alphaTo(this->gameObject(), 0);
  if (collider) collider->setEnabled(false);
}

template <class Base>
void SpriteCore<Base>::SetDesignPosition(float x, float y) {
  _x = x;
  _y = y;
  SetPostion(CoordinateSystem::DesignXToCentredX(x), CoordinateSystem::DesignYToCentredY(y));
}

template <class Base>
void SpriteCore<Base>::SetDesignRotation() {
  // A NaN stays in _rotation, but the object keeps its last rotation.
  if (std::isnan(_rotation)) {
    std::ostringstream line;
    line << "is Nan============" << _rotation;
    engine::log::debug(line.str());
    return;
  }
  this->gameObject().setRotation(CoordinateSystem::DesignRotationToWorld(_rotation));
}

template <class Base>
void SpriteCore<Base>::alphaTo(engine::GameObject target, float a) {
  for (const engine::GameObject& child : target.children()) alphaTo(child, a);
  // The whole colour is replaced with white, so a tint is lost too.
  if (auto* r = target.getComponent<engine::Renderer>()) r->material().color = {1, 1, 1, a};
}

template <class Base>
void SpriteCore<Base>::onEnterFrame(const std::string& updateHandle, engine::Params updatePara) {
  LastTime = 0;
  UpdateHandle = updateHandle;
  UpdatePara = std::move(updatePara);
  Runing = true;
}

template <class Base>
void SpriteCore<Base>::DoEnterEvent() {
  const double now = this->scene().time();
  // The first frame starts the clock, so the first call also waits out DalayTime.
  if (LastTime == 0) LastTime = now;
  if (now - LastTime + engine::kTimeSlack < DalayTime) return;
  // Counted from now, with no catching up: a 0.05 s frame with a delay of 0.018 s gives one call,
  // not two.
  LastTime = now;
  // Copies: the callee may re-register or remove the callback.
  const std::string handle = UpdateHandle;
  const engine::Params para = UpdatePara;
  if (para && para->has("target")) {
    engine::SendMessage(para->getObject("target"), handle, para);
  } else {
    engine::SendMessage(this->gameObject(), handle, para);
  }
}

template <class Base>
void SpriteCore<Base>::Dispose() {
  RemoveEnterFrame();
  this->gameObject().destroy();
}

template <class Base>
bool SpriteCore<Base>::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<SpriteCore> table{
      {"Dispose", [](SpriteCore& s, const engine::Params&) { s.Dispose(); }},
      {"RemoveEnterFrame", [](SpriteCore& s, const engine::Params&) { s.RemoveEnterFrame(); }},
  };
  return table.call(*this, name, params) || Base::Answer(name, params);
}

// The bodies above are instantiated for these two bases, matching the extern declarations in the
// header; another base needs a line in both places.
template class SpriteCore<engine::EventDispatcher>;
template class SpriteCore<engine::Component>;

}  // namespace game
