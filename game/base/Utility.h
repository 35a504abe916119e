#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/maps/baseleveldata.h"

namespace game {

// Degrees to radians as the gameplay turns them, in single precision; the chain walk and the
// shot's heading use this one value so that recorded games replay to the bit.
inline constexpr float kDegToRad = 0.017453292f;

// Small geometric and random helpers of the gameplay. All arithmetic is 32-bit float.
class Utility {
 public:
  // A whole number from min to max, both included, from the game's generator.
  static int randRange(int min, int max);
  // Direction from start to target in design degrees, clockwise from straight up: 0 up,
  // 90 right, 180 down. Not reduced to one turn; NaN when the points coincide.
  static float GetAngle(float xstart, float ystart, float xtarget, float ytarget);
  // Euclidean distance.
  static float md(float x1, float y1, float x2, float y2);
  // Every occurrence of searchfor, left to right; an empty searchfor changes nothing.
  static std::string replace(const std::string& allText, const std::string& searchfor,
                             const std::string& replacement);
  // The parts of text between the separators, empty ones included: "a||b" gives three and ""
  // one. The parts view into text.
  static std::vector<std::string_view> split(std::string_view text, char sep);
  // A new record of the map with that key, or none; keys are compared exactly.
  static std::unique_ptr<baseleveldata> GetLevelDataClass(const std::string& levelName);
};

}  // namespace game
