/*
 * Carries the head picture of a trail and leaves sparks behind it. init must come before turning
 * has any effect, since it makes the picture; ChangePos then moves the object and drops a spark at
 * the place just left. ReadyToDispose ends it after a short wait.
 */
#include "game/effects/TrailLine_style.h"

#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "game/effects/Effect_Spawn.h"

namespace game {
namespace {

constexpr double kLinger = 0.5;     // seconds from arrival to removal
constexpr float kSparkRise = 0.01f;  // world units per call

}  // namespace

void TrailLine_style::init() {
  if (TrailHeadObj || TrailHead_link.empty()) return;  // one head however often it starts
  TrailHeadObj = scene().instantiate(TrailHead_link, gameObject());
}

void TrailLine_style::ChangePos(float x, float y) {
  const engine::GameObject self = gameObject();
  // Read before the move, or the spark would appear on the head itself.
  const engine::Vec3 was = self.position();
  self.setPosition({x, y, 0});
  CreateDisStar(was.x, was.y, kSparkRise);
}

void TrailLine_style::SetHeadEulerAngles(float angle) {
  if (TrailHeadObj) TrailHeadObj.setRotation(angle);
}

void TrailLine_style::ReadyToDispose() {
  const engine::GameObject self = gameObject();
  const engine::GameObject head = TrailHeadObj;
  // The handles are captured by value, so the step needs nothing from this component.
  startSequence("ReadyToDispose").wait(kLinger).then([self, head] {
    head.destroy();
    self.destroy();
  });
}

void TrailLine_style::CreateDisStar(float tmp_x, float tmp_y, float pow_add) {
  // Sparks go beside their maker: they outlive it.
  SpawnSpark(scene(), gameObject().parent(), StarDis_link, tmp_x, tmp_y,
             engine::makeParams({{"Type", int64_t{1}},
                                 {"ShowPer", int64_t{0}},
                                 {"Scale_Cha", 0.001},
                                 {"power_direct", int64_t{1}},
                                 {"power_add", double{pow_add}}}));
}

bool TrailLine_style::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<TrailLine_style> table{
      {"init", [](TrailLine_style& t, const engine::Params&) { t.init(); }},
      {"ReadyToDispose", [](TrailLine_style& t, const engine::Params&) { t.ReadyToDispose(); }},
  };
  return table.call(*this, name, params) || engine::Component::Answer(name, params);
}

}  // namespace game
