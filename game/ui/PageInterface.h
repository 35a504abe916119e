#pragma once
#include <string>

#include "engine/core/params.h"
#include "engine/core/templates.h"
#include "game/shell/AdapteInterface.h"

namespace game {

class GameControl;

// Base of the three pages.
class PageInterface : public AdapteInterface {
 public:
  std::string_view className() const override { return "PageInterface"; }
  bool init = false;
  std::string PageName = "PageInterface";
  engine::Ref<GameControl> Control;
  int PAGE_INDEX = 0;

  // Called by the controller once the page has slid in.
  virtual void OnInit(GameControl* game, int pageIndex, engine::Params Para);
  void Dispose() override;
};

}  // namespace game
