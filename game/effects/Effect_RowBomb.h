#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

class IntervalTimer;

// A row blast: over 0.4 s a band widens along its row with an overshooting curve and fades in
// its last 40 %, throwing a spark outwards on every frame; then it removes itself.
class Effect_RowBomb : public Sprite {
 public:
  std::string_view className() const override { return "Effect_RowBomb"; }

  std::string StarDis_link;      // spark template
  std::string TimerLink;         // timer template
  std::string RowBomb_BG_link;   // band template, a Sprite
  engine::Ref<IntervalTimer> moving2;
  engine::Ref<Sprite> RowBomb_BG_Obj;  // the band
  float InitScaleX = 0.5f;
  float InitScaleY = 1;
  float MaxScaleX = 2;
  float MaxScaleY = 1.2f;
  int Bomb_direct = 1;  // 1 a horizontal row, 2 a vertical one

  void init(int Direct);
  void OnMoveFonting(const engine::Params& Para);
  void OnMoveFontComplete(const engine::Params& Para);
  // A spark at world (tmp_x, tmp_y) drifting `pow_add` per call across the row.
  void CreateDisStar(float tmp_x, float tmp_y, float pow_add);
  void Dispose() override;

  // Out-back with no more overshoot than about 4 %, as the band widens.
  static float easeOutBack(float start, float end, float value);

  bool Answer(std::string_view name, const engine::Params& params) override;
};

}  // namespace game
