#pragma once
#include "engine/core/scene.h"
#include "game/ui/AdapteInterface.h"

namespace game {

// On the camera object: fits the design area to the screen, inside the band the phone's safe
// area leaves, and shows the world around it on screens of another shape.
class ScreenAdaptation : public AdapteInterface {
 public:
  std::string_view className() const override { return "ScreenAdaptation"; }
  static float width;
  static float height;
  static float maxRatio;
  // Half of the design height the safe band cuts off (wider screen) or adds (taller screen,
  // negative), in world units.
  static float clip_height;
  // The whole screen as the camera shows it, in world units, and the world y of its centre.
  static float view_width;
  static float view_height;
  static float view_y;

  void init() { Adaptation(); }
  void Adaptation() override;
  // Whether the screen has been fitted at all, and whether the last fit was made for the screen
  // as it is now.
  bool Adapted() const { return fittedW_ >= 0; }
  bool FitsScreen() const;
  static void ResetStatics();

  // How far above its place in the design area an element at `edge` of the safe band stands:
  // 0, clip_height and twice it on a wider screen; minus clip_height, 0 and clip_height on a
  // taller one, where the design area stands in the middle. `widerMoves` replaces the wider
  // screen's count where a layout sets its own.
  static float EdgeShift(ScreenEdge edge);
  static float EdgeShift(ScreenEdge edge, float widerMoves);
  // One page of the page slides: the design width, or the screen's where that is wider.
  static float PageWidth();
  // One screen below: the design height, or the screen's where that is taller.
  static float PageHeight();

 private:
  float cameraShift_ = 0;  // world y the camera has been moved by
  int fittedW_ = -1, fittedH_ = -1;
  engine::Scene::Insets fittedInsets_;
};

}  // namespace game
