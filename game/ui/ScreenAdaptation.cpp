#include "game/ui/ScreenAdaptation.h"

#include <algorithm>

#include "engine/core/static_state.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/services/GameData.h"
#include "game/base/CoordinateSystem.h"
#include "game/base/GameConfig.h"

namespace game {

float ScreenAdaptation::width;
float ScreenAdaptation::height;
float ScreenAdaptation::maxRatio;
float ScreenAdaptation::clip_height;
float ScreenAdaptation::view_width;
float ScreenAdaptation::view_height;
float ScreenAdaptation::view_y;

void ScreenAdaptation::ResetStatics() {
  width = 480;
  height = 800;
  maxRatio = 0.69f;
  clip_height = 0;
  view_width = 4.8f;
  view_height = 8;
  view_y = 0;
}

namespace {
const bool kInitialised = (ScreenAdaptation::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&ScreenAdaptation::ResetStatics);

// An inset larger than this share of the screen is taken as a misreport.
constexpr float kMaxInsetShare = 0.25f;
}  // namespace

void ScreenAdaptation::Adaptation() {
  const float screenW = static_cast<float>(scene().screenWidth());
  const float screenH = static_cast<float>(scene().screenHeight());
  const engine::Scene::Insets& insets = scene().safeInsets();
  fittedW_ = scene().screenWidth();
  fittedH_ = scene().screenHeight();
  fittedInsets_ = insets;
  const float top = std::clamp(static_cast<float>(insets.top), 0.0f, screenH * kMaxInsetShare);
  const float bottom = std::clamp(static_cast<float>(insets.bottom), 0.0f, screenH * kMaxInsetShare);
  const float safeH = screenH - top - bottom;
  const float W = width, H = height;
  if (GameData::Platform == GameConfig::IPHONE) maxRatio = 0.66f;
  if (GameData::Platform == GameConfig::ANDROID) maxRatio = 0.605f;
  engine::Camera* camera = gameObject().getComponent<engine::Camera>();
  if (!camera || screenW <= 0 || safeH <= 0) return;
  const float a = screenW / safeH;
  // The safe band shows the full design width and more height on a taller screen; on a wider
  // one the full height, less a little at the bottom up to maxRatio, and more width beyond.
  float ClipH = H;
  if (a < W / H) {
    ClipH = W / a;
  } else if (a > W / H) {
    ClipH = a > maxRatio ? W / maxRatio : W * safeH / screenW;
  }
  const float unitsPerPixel = ClipH / safeH;  // design units
  clip_height = (H - ClipH) * 0.5f / 100.0f;
  // A wider band keeps the design area's top edge at its top; a taller one has it in the middle.
  const float bandCentre = std::max(clip_height, 0.0f);
  view_width = screenW * unitsPerPixel / 100.0f;
  view_height = screenH * unitsPerPixel / 100.0f;
  view_y = bandCentre + (top - bottom) * 0.5f * unitsPerPixel / 100.0f;
  camera->orthographicSize = view_height * 0.5f;
  camera->aspect = screenW / screenH;
  CoordinateSystem::Reinit(std::max(W, view_width * 100.0f), ClipH);
  MoveBy(gameObject(), view_y - cameraShift_);
  cameraShift_ = view_y;
}

bool ScreenAdaptation::FitsScreen() const {
  return fittedW_ == scene().screenWidth() && fittedH_ == scene().screenHeight() &&
         fittedInsets_ == scene().safeInsets();
}

float ScreenAdaptation::EdgeShift(ScreenEdge edge) {
  const float c = clip_height;
  if (c > 0) {
    switch (edge) {
      case ScreenEdge::Top: return 0;
      case ScreenEdge::Centre: return c;
      case ScreenEdge::Bottom: return 2 * c;
    }
  }
  switch (edge) {
    case ScreenEdge::Top: return -c;
    case ScreenEdge::Centre: return 0;
    case ScreenEdge::Bottom: return c;
  }
  return 0;
}

float ScreenAdaptation::EdgeShift(ScreenEdge edge, float widerMoves) {
  return clip_height > 0 ? widerMoves * clip_height : EdgeShift(edge);
}

float ScreenAdaptation::PageWidth() { return std::max(CoordinateSystem::Game_Width, view_width); }

float ScreenAdaptation::PageHeight() { return std::max(CoordinateSystem::Game_Height, view_height); }

}  // namespace game
