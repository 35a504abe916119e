#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// A press area that darkens while held and, when released over itself, calls `handler` by
// name on `target`.
class PageFlowButton : public engine::Component {
 public:
  std::string_view className() const override { return "PageFlowButton"; }
  std::string handler;
  engine::GameObject target;

  void onPointerDown(const engine::PointerEvent&) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  void tint(float shade);
};

}  // namespace game
