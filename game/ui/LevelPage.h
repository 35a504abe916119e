#pragma once
#include <string>

#include "game/ui/PageInterface.h"

namespace game {

class GameButton;

// The level-select map (page 2): chooses a level, or goes back to the menu.
class LevelPage : public PageInterface {
 public:
  std::string_view className() const override { return "LevelPage"; }
  static std::string TmpLevelName;

  engine::Ref<GameButton> LevelButton;
  engine::Ref<GameButton> MenuButton;

  void OnInit(GameControl* game, int pageIndex, engine::Params Para) override;
  void LevelHandle(const std::string& levelName);
  void MenuHandle();
  void onKeyDown(std::string_view key) override;
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
