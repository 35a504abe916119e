#include "game/ui/MenuPage.h"

#include "engine/core/scene.h"
#include "game/audio/SoundManage.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameControl.h"
#include "game/ui/TemplateKit.h"

namespace game {

void MenuPage::PlayHandle() {
  if (!Control) return;
  if (Control->Sound) Control->Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
  Control->MenuPlayHandle();
}

bool MenuPage::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<MenuPage> table{
      {"PlayHandle", [](MenuPage& p, const engine::Params&) { p.PlayHandle(); }},
  };
  return table.call(*this, name, params) || PageInterface::Answer(name, params);
}

void MenuPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("MenuPage", [](engine::GameObject root) {
    root.addComponent<MenuPage>();
    addPicture(root, "Background", "ui/page_menu.png", 240, 400);
    addFlowButton(root, "PlayButton", "ui/button_play.png", 240, 560, root, "PlayHandle");
  });
}

}  // namespace game
