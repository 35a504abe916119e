#include "game/ui/LevelPage.h"

#include "engine/core/scene.h"
#include "game/audio/SoundManage.h"
#include "game/display/GameButton.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameControl.h"
#include "game/ui/TemplateKit.h"

namespace game {

std::string LevelPage::TmpLevelName;

void LevelPage::OnInit(GameControl* game, int pageIndex, engine::Params Para) {
  if (init) return;
  PageInterface::OnInit(game, pageIndex, std::move(Para));
  PageName = "LevelPage";
  engine::Ref<LevelPage> self(this);
  if (LevelButton) {
    LevelButton->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
      if (self) self->LevelHandle("1-1");
    });
  }
  if (MenuButton) {
    MenuButton->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
      if (self) self->MenuHandle();
    });
  }
}

void LevelPage::LevelHandle(const std::string& levelName) {
  if (init && Control) Control->LevelSelectHandle(levelName);
}

void LevelPage::MenuHandle() {
  if (!init || !Control) return;
  if (Control->Sound) Control->Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
  Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

void LevelPage::onKeyDown(std::string_view key) {
  if (key == "Escape") MenuHandle();
}

void LevelPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("LevelPage", [](engine::GameObject root) {
    auto& page = root.addComponent<LevelPage>();
    addPicture(root, "Background", "ui/page_level.png", 240, 400);
    page.LevelButton = &addPillButton(root, "LevelButton", "ui/button_level.png", 160, 236);
    page.LevelButton->onceClick = true;
    page.MenuButton = &addPillButton(root, "MenuButton", "ui/button_back.png", 240, 700);
    page.MenuButton->onceClick = true;
  });
}

}  // namespace game
