#include "game/ui/PageInterface.h"

#include "game/shell/GameControl.h"

namespace game {

void PageInterface::OnInit(GameControl* game, int pageIndex, engine::Params /*Para*/) {
  Control = game;
  PAGE_INDEX = pageIndex;
  init = true;
}

void PageInterface::Dispose() {
  Control.reset();
  AdapteInterface::Dispose();
}

}  // namespace game
