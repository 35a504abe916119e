/*
 * Fits the 480 by 800 design area to the device through the camera on the same object. A screen
 * whose ratio is at or below the design's leaves the camera's size alone; a wider one gets a
 * shorter view of the same design width. The cut height then goes to the coordinate system, to
 * clip_height and into the camera's own position.
 */
#include "game/ui/ScreenAdaptation.h"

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

void ScreenAdaptation::ResetStatics() {
  width = 480;
  height = 800;
  maxRatio = 0.69f;
  clip_height = 0;
}

namespace {
const bool kInitialised = (ScreenAdaptation::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&ScreenAdaptation::ResetStatics);
}

void AdapteInterface::MoveBy(engine::GameObject Obj, float byNum) {
  engine::Vec3 p = Obj.position();
  p.y += byNum;
  Obj.setPosition(p);
}

void AdapteInterface::MoveLocalBy(engine::GameObject Obj, float byNum) {
  engine::Vec3 p = Obj.localPosition();
  p.y += byNum;
  Obj.setLocalPosition(p);
}

void ScreenAdaptation::Adaptation() {
  const float screenW = static_cast<float>(scene().screenWidth());
  const float screenH = static_cast<float>(scene().screenHeight());
  const float a = screenW / screenH;
  const float W = width, H = height;
  if (GameData::Platform == GameConfig::IPHONE) maxRatio = 0.66f;
  if (GameData::Platform == GameConfig::ANDROID) maxRatio = 0.605f;
  engine::Camera* camera = gameObject().getComponent<engine::Camera>();
  if (!camera) return;
  if (a <= W / H) {
    camera->aspect = W / H;
    return;
  }
  // With the default limit of 0.69, a 480 by 720 screen has ratio 0.667, so ClipH is 720 and
  // clip_height 0.4 world units. Past the limit ClipH stays at W / maxRatio.
  const float ClipH = a > maxRatio ? W / maxRatio : W * screenH / screenW;
  camera->orthographicSize = ClipH / 100.0f * 0.5f;
  camera->aspect = W / ClipH;
  clip_height = (H - ClipH) * 0.5f / 100.0f;
  CoordinateSystem::Reinit(W, ClipH);
  MoveBy(gameObject(), clip_height);
}

}  // namespace game
