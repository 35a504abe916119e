/*
 * Passes a repeated frame step and pointer input on to the page behind rootMovie. Init starts the
 * step at once, whereas the pointer handlers stay silent until eventAble is set, which is not done
 * here.
 */
#include "game/display/MouseEvent.h"

namespace game {

void MouseEvent::Init(engine::GameObject _rootMovie) {
  rootMovie = _rootMovie;
  DalayTime = 0.033;
  onEnterFrame("EnterFrame", nullptr);
}

PointerPage* MouseEvent::page() const { return rootMovie ? rootMovie.getComponent<PointerPage>() : nullptr; }

void MouseEvent::EnterFrame() {
  if (PointerPage* p = page()) p->EnterFrameHandle();
}

// The event itself is not passed on, so a page that wants the position has to read it elsewhere.
void MouseEvent::onPointerDown(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (PointerPage* p = page()) p->MouseDownHandle();
}

void MouseEvent::onPointerDrag(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (PointerPage* p = page()) p->MouseDragHandle();
}

void MouseEvent::onPointerUp(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (PointerPage* p = page()) p->MouseUpHandle();
}

bool MouseEvent::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<MouseEvent> table{
      {"EnterFrame", [](MouseEvent& m, const engine::Params&) { m.EnterFrame(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

}  // namespace game
