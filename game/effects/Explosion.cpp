#include "game/effects/Explosion.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/render/components.h"

namespace game {
namespace {

constexpr int32_t kColumns = 4;
constexpr int32_t kLastRow = 3;
constexpr float kCell = 0.25f;       // one frame of the sheet in texture units
constexpr float kTurnStep = 2.0f;    // degrees per frame
constexpr double kRemoveAfter = 1.5;  // seconds

}  // namespace

void Explosion::onLateUpdate() {
  const engine::GameObject self = gameObject();
  const double now = scene().time();
  // Strictly past; the slack keeps a wait of whole fixed steps from ending a step early.
  if (now > static_cast<double>(nextFire) + engine::kTimeSlack && !end) {
    if (y <= kLastRow) {
      if (auto* r = self.getComponent<engine::Renderer>()) {
        r->material().textureOffset = {static_cast<float>(x) * kCell, static_cast<float>(y) * kCell};
      }
      ++x;
      if (x == kColumns) {
        x = 0;
        ++y;
      }
      nextFire = static_cast<float>(now) + speed;
    }
    if (x == 0 && y == kLastRow + 1) {
      end = true;
      self.destroy();
    }
  }
  if (rotate) {
    // Seen through the orthographic camera, a quad turned about its x axis shows its height
    // times the cosine of the turn (upside down past 90 degrees).
    if (!turning_) {
      turning_ = true;
      baseScaleY_ = self.localScale().y;
    }
    turnedX_ = std::fmod(turnedX_ + kTurnStep, 360.0f);
    engine::Vec3 s = self.localScale();
    s.y = baseScaleY_ * std::cos(engine::degToRad(turnedX_));
    self.setLocalScale(s);
  }
}

void RemoveExplision::onStart() {
  const engine::GameObject self = gameObject();
  startSequence("Dispose").wait(kRemoveAfter).then([self] { self.destroy(); });
}

void RemoveScript::Dispose() { gameObject().destroy(); }

bool RemoveScript::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<RemoveScript> table{
      {"Dispose", [](RemoveScript& r, const engine::Params&) { r.Dispose(); }},
  };
  return table.call(*this, name, params) || engine::Component::Answer(name, params);
}

}  // namespace game
