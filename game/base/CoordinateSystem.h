#pragma once
#include "engine/core/math.h"

namespace game {

// Design space: 480 x 800, origin top left, y down, rotations clockwise. World: origin at the
// centre, y up, rotations counter-clockwise, 100 design units to the unit.
class CoordinateSystem {
 public:
  static float Game_Width;
  static float Game_Height;
  static float Game_DesignW;
  static float Game_DesignH;
  static float Clip_width;
  static float Clip_height;
  static float XRatio;
  static float YRatio;

  static float DesignXToCentredX(float x) { return x - Game_DesignW * 0.5f; }
  static float DesignYToCentredY(float y) { return Game_DesignH * 0.5f - y; }
  static float CentredXToDesignX(float x) { return Game_DesignW * 0.5f + x; }
  static float CentredYToDesignY(float y) { return Game_DesignH * 0.5f - y; }
  static float getRealPos(float d) { return d / 100.0f; }
  static engine::Vec3 WorldToDesign(engine::Vec3 pos) {
    return {CentredXToDesignX(pos.x * 100.0f), CentredYToDesignY(pos.y * 100.0f), pos.z};
  }
  static float DesignRotationToWorld(float r) { return -r; }
  static void Reinit(float ClipW, float ClipH);
  static float DesignToRealX(float dX) { return XRatio * dX; }
  static float DesignToRealY(float dY) { return YRatio * dY; }

  static void ResetStatics();
};

}  // namespace game
