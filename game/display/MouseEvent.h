#pragma once
#include <string_view>

#include "game/display/Sprite.h"

namespace game {

class MainPage;

// Full-screen input catcher of the gameplay page: drives the page's per-frame step and, once
// the page allows it, forwards presses, drags and releases.
class MouseEvent : public BaseSprite {
 public:
  std::string_view className() const override { return "MouseEvent"; }

  engine::Ref<MainPage> rootMovie;
  bool eventAble = false;

  void Init(engine::Ref<MainPage> _rootMovie);
  void EnterFrame();

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
