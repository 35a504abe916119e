#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

// One digit position of a number display: one sprite per digit of its style, at most one shown.
// Hidden sprites wait far below the screen rather than being switched off, so showing a digit
// is only a move.
class Num : public engine::Component {
 public:
  // World y of a hidden digit sprite, outside any camera.
  static constexpr float HiddenY = 1000;

  std::string_view className() const override { return "Num"; }

  // Digit templates of the four styles; element d shows digit d.
  std::array<std::string, 10> Level_num;
  std::array<std::string, 10> Level_score;
  std::array<std::string, 10> Level_Hscore;
  std::array<std::string, 10> Win_num;
  std::string NumName;  // "LevelNum", "LevelScore", "LevelHScore" or "WinNum"
  int currentNum = 0;
  std::vector<engine::GameObject> NumberArray;
  bool show = false;     // leading-zero mode of the display
  bool visible = false;  // a digit is shown here

  void init(const std::string& type, bool show, float size);
  // A digit 0..9, or -1 to show nothing.
  void setNum(int d);
  void Reset();
  // Empty for an unknown style or digit.
  std::string getQuoteObj(int index) const;

 private:
  void showDigit(int d);
  void hideDigit(int d);
};

}  // namespace game
