/*
 * Holds the design, clip and ratio numbers that the header's conversions read. Start-up fills them
 * through ResetStatics, and Reinit then adapts the clip size and both ratios.
 */
#include "game/base/CoordinateSystem.h"

#include "engine/core/static_state.h"

namespace game {

float CoordinateSystem::Game_Width;
float CoordinateSystem::Game_Height;
float CoordinateSystem::Game_DesignW;
float CoordinateSystem::Game_DesignH;
float CoordinateSystem::Clip_width;
float CoordinateSystem::Clip_height;
float CoordinateSystem::XRatio;
float CoordinateSystem::YRatio;

void CoordinateSystem::Reinit(float ClipW, float ClipH) {
  Clip_width = ClipW;
  Clip_height = ClipH;
  // Both clip sizes must be non-zero; a 960-wide clip gives an XRatio of 480 / 960 = 0.5.
  XRatio = Game_DesignW / ClipW;
  YRatio = Game_DesignH / ClipH;
}

void CoordinateSystem::ResetStatics() {
  Game_Width = 4.8f;
  Game_Height = 8;
  Game_DesignW = 480;
  Game_DesignH = 800;
  Clip_width = Game_DesignW;
  Clip_height = Game_DesignH;
  XRatio = 1;
  YRatio = 1;
}

namespace {
const bool kInitialised = (CoordinateSystem::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&CoordinateSystem::ResetStatics);
}

}  // namespace game
