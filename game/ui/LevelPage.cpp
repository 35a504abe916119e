#include "game/ui/LevelPage.h"

#include "engine/core/scene.h"
#include "game/shell/GameControl.h"
#include "game/ui/TemplateKit.h"

namespace game {

std::string LevelPage::TmpLevelName;

void LevelPage::LevelHandle(const std::string& levelName) {
  if (Control) Control->LevelSelectHandle(levelName);
}

void LevelPage::MenuHandle() {
  if (Control) Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

void LevelPage::onKeyDown(std::string_view key) {
  if (key == "Escape" && init) MenuHandle();
}

bool LevelPage::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<LevelPage> table{
      {"LevelHandle", [](LevelPage& p, const engine::Params&) { p.LevelHandle("1-1"); }},
      {"MenuHandle", [](LevelPage& p, const engine::Params&) { p.MenuHandle(); }},
  };
  return table.call(*this, name, params) || PageInterface::Answer(name, params);
}

void LevelPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("LevelPage", [](engine::GameObject root) {
    root.addComponent<LevelPage>();
    addPicture(root, "Background", "ui/page_level.png", 240, 400);
    addFlowButton(root, "LevelButton", "ui/button_level.png", 160, 236, root, "LevelHandle");
    addFlowButton(root, "MenuButton", "ui/button_back.png", 240, 700, root, "MenuHandle");
  });
}

}  // namespace game
