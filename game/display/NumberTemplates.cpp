/*
 * Registers by name the templates from which number displays are built. A digit template gets one
 * sprite renderer with its picture, the position template gets the names of all forty digit
 * templates, and each effect template gets just its component. digitTemplate makes the names for
 * both sides, so registered and looked-up names agree.
 */
#include "game/display/NumberTemplates.h"

#include <array>
#include <string>

#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/ChangeTweenNum.h"
#include "game/display/Num.h"
#include "game/display/SaleTweenNum.h"

namespace game {
namespace {

// These spellings must match those compared in Num::getQuoteObj and used in the "Num" template
// below.
constexpr std::array<const char*, 4> kStyles{"LevelNum", "LevelScore", "LevelHScore", "WinNum"};

std::string digitTemplate(const char* style, int d) {
  return std::string("Digit_") + style + "_" + std::to_string(d);
}

std::array<std::string, 10> digitTemplates(const char* style) {
  std::array<std::string, 10> names;
  for (int d = 0; d < 10; ++d) names[static_cast<size_t>(d)] = digitTemplate(style, d);
  return names;
}

}  // namespace

void RegisterNumberTemplates(engine::Templates& templates) {
  for (const char* style : kStyles) {
    for (int d = 0; d < 10; ++d) {
      const std::string picture = std::string("digits/") + style + "_" + std::to_string(d) + ".png";
      // The path is captured by value because the template can run after this loop's string is
      // gone.
      templates.add(digitTemplate(style, d), [picture](engine::GameObject root) {
        root.addComponent<engine::Renderer>().sprite = engine::pictureFrame(picture);
      });
    }
  }
  templates.add("Num", [](engine::GameObject root) {
    auto& n = root.addComponent<Num>();
    n.Level_num = digitTemplates("LevelNum");
    n.Level_score = digitTemplates("LevelScore");
    n.Level_Hscore = digitTemplates("LevelHScore");
    n.Win_num = digitTemplates("WinNum");
  });
  templates.add("ChangeTweenNum", [](engine::GameObject root) { root.addComponent<ChangeTweenNum>(); });
  templates.add("SaleTweenNum", [](engine::GameObject root) { root.addComponent<SaleTweenNum>(); });
}

}  // namespace game
