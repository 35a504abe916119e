#pragma once
#include "game/ui/AdapteInterface.h"

namespace game {

// On the camera object: fits the design area to the screen once at start-up.
class ScreenAdaptation : public AdapteInterface {
 public:
  std::string_view className() const override { return "ScreenAdaptation"; }
  static float width;
  static float height;
  static float maxRatio;
  static float clip_height;

  void init() { Adaptation(); }
  void Adaptation() override;
  static void ResetStatics();
};

}  // namespace game
