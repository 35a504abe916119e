#include "game/display/MouseEvent.h"

#include "game/gameplay/MainPage.h"

namespace game {

void MouseEvent::Init(engine::Ref<MainPage> _rootMovie) {
  rootMovie = _rootMovie;
  DalayTime = 0.033;
  onEnterFrame("EnterFrame", nullptr);
}

void MouseEvent::EnterFrame() {
  if (MainPage* page = rootMovie.get()) page->EnterFrameHandle();
}

void MouseEvent::onPointerDown(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (MainPage* page = rootMovie.get()) page->MouseDownHandle();
}

void MouseEvent::onPointerDrag(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (MainPage* page = rootMovie.get()) page->MouseDragHandle();
}

void MouseEvent::onPointerUp(const engine::PointerEvent&) {
  if (!eventAble) return;
  if (MainPage* page = rootMovie.get()) page->MouseUpHandle();
}

bool MouseEvent::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<MouseEvent> table{
      {"EnterFrame", [](MouseEvent& m, const engine::Params&) { m.EnterFrame(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

}  // namespace game
