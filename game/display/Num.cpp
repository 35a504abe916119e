/*
 * Builds ten sprites for one digit position and shows a digit by moving its sprite to the
 * position's own place and the previous one to HiddenY. init has to run before setNum or Reset has
 * sprites to move; currentNum and visible then record what is shown.
 */
#include "game/display/Num.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

void Num::init(const std::string& type, bool showAll, float size) {
  NumName = type;
  show = showAll;
  const engine::Vec3 at = gameObject().position();
  for (int d = 0; d < 10; ++d) {
    const std::string quote = getQuoteObj(d);
    engine::GameObject digit;
    if (quote.empty()) {
      engine::log::error("Num: no digit template " + std::to_string(d) + " for style \"" + type + "\"");
    } else {
      digit = scene().instantiate(quote, gameObject());
      digit.setPosition({at.x, at.y, 0});
      digit.setRotation(0);
      digit.setLocalScale({size, size, 1});
    }
    // An empty object is stored for a missing template too, keeping index d equal to digit d;
    // hideDigit below needs the entry in place.
    NumberArray.push_back(digit);
    if (d == currentNum && show) {
      visible = true;
    } else {
      hideDigit(d);
    }
  }
}

void Num::setNum(int d) {
  if (d < 0) {
    hideDigit(currentNum);
    currentNum = 0;
    visible = false;
    return;
  }
  if (d > 9) return;
  if (d != currentNum) hideDigit(currentNum);
  currentNum = d;
  // Needed even when d equals currentNum: blanking leaves currentNum at 0 with its sprite hidden.
  showDigit(d);
  visible = true;
}

// Goes over all ten sprites and ends with a zero in leading-zero mode and nothing otherwise.
void Num::Reset() {
  currentNum = 0;
  visible = false;
  for (int d = 0; d < 10; ++d) {
    if (d == 0 && show) {
      showDigit(0);
      visible = true;
    } else {
      hideDigit(d);
    }
  }
}

std::string Num::getQuoteObj(int index) const {
  if (index < 0 || index > 9) return {};
  const auto i = static_cast<size_t>(index);
  if (NumName == "LevelNum") return Level_num[i];
  if (NumName == "LevelScore") return Level_score[i];
  if (NumName == "LevelHScore") return Level_Hscore[i];
  if (NumName == "WinNum") return Win_num[i];
  return {};
}

void Num::showDigit(int d) {
  if (d < 0 || static_cast<size_t>(d) >= NumberArray.size()) return;
  NumberArray[static_cast<size_t>(d)].setPosition(gameObject().position());
}

void Num::hideDigit(int d) {
  if (d < 0 || static_cast<size_t>(d) >= NumberArray.size()) return;
  const engine::Vec3 at = gameObject().position();
  NumberArray[static_cast<size_t>(d)].setPosition({at.x, HiddenY, at.z});
}

}  // namespace game
