/*
 * Draws a ring of sixteen stars that turns, shrinks and fades around a brightening centre star.
 * init registers "UpdateEffectBegin" as the per-frame callback, which creates the stars on its
 * first call and moves them on later ones. Once the ring is nearly closed it switches the callback
 * to "UpdateEffectEnd", which fades the centre out and disposes of the whole effect. NameTable
 * holds the ring's stars by name, and the centre is kept apart from it.
 */
#include "game/effects/Effect_StarRadius.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/effects/Star_Small.h"

namespace game {
namespace {

constexpr double kInterval = 0.03;  // seconds between calls
constexpr float kTurn = 0.31415927f;  // a tenth of a half turn per call
constexpr float kStepGrowth = 0.006f;
constexpr float kClosed = 0.1f;
constexpr int kStars = 16;
// Sixteen stars at 22.5 degrees each fill the full circle.
constexpr float kApart = 3.1415927f / 8;
// A radius of 1.25 gives a star an alpha of 0.5, so the ring dims as it closes.
constexpr float kFadeSpan = 2.5f;  // a star's alpha is its radius over this
constexpr float kStarScale = 0.3f;
constexpr float kCenterScale = 0.5f;
constexpr float kCenterFirstAlpha = 0.05f;
constexpr float kCenterFull = 0.6f;  // the centre's alpha is this less the radius
constexpr float kCenterFade = 0.1f;
constexpr float kGone = 0.01f;
const char* const kLayer = "Effect";

void onEffectLayer(engine::GameObject obj) {
  for (engine::Renderer* r : obj.getComponents<engine::Renderer>()) r->sortingLayer = kLayer;
}

}  // namespace

void Effect_StarRadius::init() {
  DalayTime = kInterval;
  NameTable.clear();
  centerMade_ = false;
  onEnterFrame("UpdateEffectBegin", nullptr);
}

// Returns null when the template has no Star_Small, and the callers then go without that star.
Star_Small* Effect_StarRadius::makeStar(const std::string& name) {
  engine::GameObject obj = scene().instantiate(StarObj, gameObject());
  Star_Small* star = obj.getComponent<Star_Small>();
  if (!star) {
    obj.destroy();
    return nullptr;
  }
  onEffectLayer(obj);
  obj.setName(name);
  return star;
}

void Effect_StarRadius::UpdateEffectBegin() {
  // step itself grows by 0.006 a call, so the ring closes faster and faster. The test below looks
  // one step ahead, and setting UpdateHandle directly keeps the callback's timing and params.
  angle += kTurn;
  step += kStepGrowth;
  radius -= step;
  // The rest of this call still runs.
  if (radius - step <= kClosed) UpdateHandle = "UpdateEffectEnd";

  for (int k = 1; k <= kStars; ++k) {
    const float a = angle + static_cast<float>(k - 1) * kApart;
    const std::string name = "obj_" + std::to_string(k);
    auto it = NameTable.find(name);
    // A star that has gone leaves an empty reference, and is then made anew under the same name.
    if (Star_Small* star = it != NameTable.end() ? it->second.get() : nullptr) {
      onEffectLayer(star->gameObject());
      star->gameObject().setLocalPosition({radius * std::cos(a), radius * std::sin(a), 0});
      star->alpha(radius / kFadeSpan);
      star->scale(kStarScale);
    } else if (Star_Small* made = makeStar(name)) {
      NameTable[name] = made;  // placed from the next call on
    }
    updateCenter();
  }
}

void Effect_StarRadius::updateCenter() {
  if (Star_Small* c = center.get()) {
    // The centre brightens as the ring shrinks: 0.2 at radius 0.4, 0.5 at radius 0.1.
    c->alpha(kCenterFull - radius);
    return;
  }
  if (centerMade_) return;  // made once; gone since
  // Set before the attempt, so a template that fails is not tried again on every call.
  centerMade_ = true;
  Star_Small* made = makeStar("center");
  if (!made) return;
  const engine::Vec3 at = gameObject().position();
  made->gameObject().setPosition({at.x, at.y, 0});
  made->scale(kCenterScale);
  made->alpha(kCenterFirstAlpha);
  center = made;
}

void Effect_StarRadius::UpdateEffectEnd() {
  Star_Small* c = center.get();
  // An alpha of 0.25 goes to 0.15, 0.05 and then -0.05, where the effect ends. Without a centre
  // the value is -0.1 and it ends on the first call.
  const float a = (c ? c->alpha() : 0) - kCenterFade;
  if (c) c->alpha(a);
  if (a < kGone) {
    RemoveEnterFrame();
    Dispose();
  }
}

void Effect_StarRadius::Dispose() {
  NameTable.clear();
  center.reset();
  Sprite::Dispose();
}

// The callback names set in init and UpdateEffectBegin are resolved here, so a renamed entry must
// change there too.
bool Effect_StarRadius::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<Effect_StarRadius> table{
      {"init", [](Effect_StarRadius& r, const engine::Params&) { r.init(); }},
      {"UpdateEffectBegin", [](Effect_StarRadius& r, const engine::Params&) { r.UpdateEffectBegin(); }},
      {"UpdateEffectEnd", [](Effect_StarRadius& r, const engine::Params&) { r.UpdateEffectEnd(); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

}  // namespace game
