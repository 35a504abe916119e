#pragma once
#include <string_view>

#include "game/display/Sprite.h"

namespace game {

// What the input catcher drives: a page's per-frame step and its pointer handlers. The page
// implements it beside its component class.
class PointerPage {
 public:
  virtual ~PointerPage() = default;
  virtual void EnterFrameHandle() = 0;
  virtual void MouseDownHandle() = 0;
  virtual void MouseDragHandle() = 0;
  virtual void MouseUpHandle() = 0;
};

// Full-screen input catcher of the gameplay page: drives the page's per-frame step and, once
// the page allows it, forwards presses, drags and releases.
class MouseEvent : public BaseSprite {
 public:
  std::string_view className() const override { return "MouseEvent"; }

  // The page's object; its PointerPage is looked up at each call, so a page gone is no call.
  engine::GameObject rootMovie;
  bool eventAble = false;

  void Init(engine::GameObject _rootMovie);
  void EnterFrame();

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  PointerPage* page() const;
};

}  // namespace game
