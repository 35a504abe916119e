#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

// A spark: dropped at once by chance, otherwise it jumps a little up and right, then drifts
// along one axis, turning and shrinking until it is gone. The owner places it first.
class Effect_starDis : public Sprite {
 public:
  std::string_view className() const override { return "Effect_starDis"; }

  std::vector<std::string> Bg;  // spark picture templates, by "Type"
  engine::GameObject BG;        // the picture made from Bg
  int power_direct = 1;         // 1 drifts along y, anything else along x
  float pos_add = -0.04f;       // drift per call, world units
  float pos_tmp = 0;            // coordinate along the drift axis
  float Rot = 0;                // world rotation, degrees
  float Rot_add = 12;
  float Scale = 1;
  float Scale_add = 0.04f;      // shrink per call

  // "Type" (picture index), "ShowPer" (5: the higher, the likelier it is dropped, 10 always),
  // "power_direct" with "power_add" (drift axis and drift), "Scale_begin" (0.25),
  // "Scale_Cha" (0.16: the most the shrink per call exceeds 0.02).
  void init(const engine::Params& Para);
  void UpdateEffectBegin();

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
