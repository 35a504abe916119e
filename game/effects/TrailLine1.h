#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"
#include "game/effects/Spline.h"

namespace game {

class IntervalTimer;
class TrailLine_style;

// A trail: flies a head from one world point to another along a curve that first swings back,
// in 0.4 to 1 s by the distance, turning the head along its way. The head lingers half a second
// at the end; the trail itself goes on arrival.
class TrailLine1 : public Sprite {
 public:
  std::string_view className() const override { return "TrailLine1"; }

  std::string TimerLink;       // timer template
  std::string TrailLine_Link;  // TrailLine_style template
  engine::Ref<IntervalTimer> moving2;
  engine::Ref<TrailLine_style> TrailLineObj;
  // The flight in design x and design y.
  Spline spX;
  Spline spY;
  float old_x = 0;  // world point the head last turned from
  float old_y = 0;
  int32_t tmpNum = 0;

  // World start and end.
  void init(engine::Vec3 b_pos, engine::Vec3 e_pos);
  void OnMoveFonting(const engine::Params& Para);
  void OnMoveFontComplete(const engine::Params& Para);
  void Dispose() override;
  // A trail taken away before it arrives still lets its head go.
  void onDestroy() override;

  // Seconds to fly a distance of `d` world units.
  static float FlightTime(float d);

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
