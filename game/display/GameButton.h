#pragma once
#include <string_view>

#include "engine/core/events.h"
#include "engine/render/components.h"

namespace game {

// The component of every touchable control outside the play area: press feedback, the click
// reported as "mouse_up", optional drag reports and a once-click lock.
class GameButton : public engine::EventDispatcher {
 public:
  std::string_view className() const override { return "GameButton"; }

  // Settings made per button by its template.
  int Anim_type = 0;  // 0 tint, 1 sink, anything else no feedback
  float PressAlpha = 0.95f;
  bool onceClick = false;
  bool ButtonWait = false;
  double ButtonWaitTime = 1;
  bool LookDraging = false;

  engine::Ref<engine::Renderer> sr;  // own sprite renderer, if any
  bool Draging = false;
  float source_y = 0;  // world y when the current press began

  void SetDrag(bool T) { Draging = T; }

  void onStart() override;
  void onEnable() override;
  void onDestroy() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  void setCollider(bool on);
};

}  // namespace game
