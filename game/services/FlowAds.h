#pragma once
#include "game/display/Sprite.h"

namespace game {

// The floating promotion icon; shown only once the online settings name a promotion.
class FlowAds : public BaseSprite {
 public:
  std::string_view className() const override { return "FlowAds"; }
  void Init() {}
  void HideFlowAds() { gameObject().setActive(false); }
};

}  // namespace game
