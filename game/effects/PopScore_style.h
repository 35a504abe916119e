#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "game/display/Sprite.h"

namespace game {

class GameScoreScript;

// A pop-up rising from where points were earned: the points, or a label with a number beside
// it. Grows in, rises twelve slowing steps, flickers, shrinks away and destroys itself. The
// owner places it before calling `init` or `init2`.
class PopScore_style : public BaseSprite {
 public:
  std::string_view className() const override { return "PopScore_style"; }

  engine::Ref<GameScoreScript> Txt;
  // Label templates: 0 "Combo", 1 "Chain", 2 "Coin", 3 "Riptide", 4 any other label.
  std::array<std::string, 5> disTxt_link;
  engine::GameObject DisTxt;
  int32_t frame = 0;
  float yJian = 0.015f;     // rise of the next step, world units
  float Jian_add = 0.0004f;  // slow-down per step
  float y1 = 0;             // current world height

  void init(int score);
  void init2(const std::string& Dis, int Num);
  void ScoreShow();
  void updateFrame();
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  void startShow();
};

}  // namespace game
