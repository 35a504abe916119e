#pragma once
#include "game/ui/PageInterface.h"

namespace game {

// The title menu (page 1): leads to the level-select map.
class MenuPage : public PageInterface {
 public:
  std::string_view className() const override { return "MenuPage"; }
  void PlayHandle();
  bool Answer(std::string_view name, const engine::Params& params) override;
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
