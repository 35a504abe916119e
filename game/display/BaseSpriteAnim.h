#pragma once
#include <string_view>

#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

// A repeating idle movement for a decoration: bob up and down (type 1), pulse of its size
// (type 3) or a short shake at random intervals (type 4). A pause waits for the end of the
// running cycle.
class BaseSpriteAnim : public BaseSprite {
 public:
  // Animations started so far; names their objects.
  inline static int Base_Id = 0;
  static void ResetStatics() { Base_Id = 0; }

  std::string_view className() const override { return "BaseSpriteAnim"; }

  int Anim_Type = 1;
  float Source_Loc_Y = 0;
  float Source_Loc_Scale = 1;
  float UpDis = 0.08f;
  float DownDis = 0.08f;
  float S_UpDis = 0;
  float S_DownDis = 0;
  double UpTime = 0.8;
  double DownTime = 0.8;
  float ScaleBig = 0.1f;
  float ScaleSmall = 0.08f;
  double BigTime = 0.4;
  double SmallTime = 0.3;
  int RanPos = 0;
  int Move_Direct = 0;
  double tmp_time = 0;  // 0: not anchored
  double StartDelay = 0;
  double CenterPaused = 0;
  bool isPause = false;
  bool RealPause = false;

  // Keys: "Type" (1, 3, 4), then by type "StartDelay", "CenterPaused", "RanPos", "UpDis",
  // "DownDis", "UpTime", "DownTime", "ScaleBig", "ScaleSmall", "BigTime", "SmallTime", "Pause".
  void init(engine::Params Para);
  void UpdateAnimhandle();
  void MoveUpAndDown();
  void ScaleAnim();
  void ShakeHandle();
  void PauseAnim();
  void ResumeAnim();
  void PauseEffect() {}
  void ResumeEffect() {}

  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  // The four-phase cycle shared by the bob and the pulse.
  void CycleStep(bool bob);
};

}  // namespace game
