#include "game/gameplay/MainPage.h"

#include "engine/core/scene.h"
#include "game/shell/GameControl.h"
#include "game/ui/TemplateKit.h"

namespace game {

void MainPage::BackToMap() {
  if (Control) Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

void MainPage::onKeyDown(std::string_view key) {
  if (key == "Escape" && init) BackToMap();
}

bool MainPage::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<MainPage> table{
      {"BackToMap", [](MainPage& p, const engine::Params&) { p.BackToMap(); }},
  };
  return table.call(*this, name, params) || PageInterface::Answer(name, params);
}

void MainPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("MainPage", [](engine::GameObject root) {
    root.addComponent<MainPage>();
    addPicture(root, "Background", "ui/page_main.png", 240, 400);
    addFlowButton(root, "MapButton", "ui/button_map.png", 240, 700, root, "BackToMap");
  });
}

}  // namespace game
