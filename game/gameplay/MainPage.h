#pragma once
#include "game/ui/PageInterface.h"

namespace game {

// The gameplay page (page 3). Until levels can be played it offers the way back to the map.
class MainPage : public PageInterface {
 public:
  std::string_view className() const override { return "MainPage"; }
  void BackToMap();
  void onKeyDown(std::string_view key) override;
  bool Answer(std::string_view name, const engine::Params& params) override;
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
