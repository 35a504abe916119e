#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"

namespace game {

// The flying part of a trail: its head (a child, turned along the way) and the sparks it
// leaves behind. Removes itself, head and all, half a second after it is told to.
class TrailLine_style : public engine::Component {
 public:
  std::string_view className() const override { return "TrailLine_style"; }

  std::string TrailHead_link;  // head template
  engine::GameObject TrailHeadObj;
  std::string StarDis_link;    // spark template

  void init();
  // Moves the trail to world (x, y) and drops a spark where it was.
  void ChangePos(float x, float y);
  void SetHeadEulerAngles(float angle);
  void ReadyToDispose();
  void CreateDisStar(float tmp_x, float tmp_y, float pow_add);

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
