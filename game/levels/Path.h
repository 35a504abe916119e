#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

// One path of a map: its points as texts "x,y" in design space, exactly as the map gives them.
class Path {
 public:
  std::vector<std::string> points;

  Path() = default;
  void AddPoint(std::string xy) { points.push_back(std::move(xy)); }

  // Reads one finite decimal number ("." as the decimal point; blanks around it allowed).
  static bool ParseNumber(std::string_view text, float& out);
  // Reads "x,y" as two 32-bit floats. False (x and y set to 0) unless the text is exactly two
  // finite decimal numbers joined by a comma; blanks around either number are allowed.
  static bool ParsePoint(std::string_view xy, float& x, float& y);

  // The points that read as two numbers, in order. Each other text is skipped with the debug
  // line "Point Error================" followed by the text.
  std::vector<engine::Vec2> ParsedPoints() const;
};

}  // namespace game
