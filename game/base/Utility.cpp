/*
 * Helpers for text, random integers, geometry between two points and level data by name. They keep
 * no state here, though a random draw advances the engine's generator. Level data come from
 * `MakeLevelData` and belong to the caller.
 */
#include "game/base/Utility.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/maps/MapRecords.h"

namespace game {

// The pieces are views into `text`, whose characters must outlive them. Empty pieces are kept:
// "1||2" gives three, and an empty text gives one.
std::vector<std::string_view> Utility::split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

int Utility::randRange(int min, int max) {
  // max + 1 would overflow; shifting the range down by one draws the same way.
  if (max == INT_MAX && min > INT_MIN) return engine::random().range(min - 1, max) + 1;
  if (max == INT_MAX) return engine::random().range(min, max);
  return engine::random().range(min, max + 1);
}

// Degrees clockwise from straight up, with y growing downwards, not brought into one turn: a step
// of (1, -1) gives 45, (-1, -1) gives -45, (-1, 1) gives 225 and (1, 1) gives -225.
float Utility::GetAngle(float xstart, float ystart, float xtarget, float ytarget) {
  const float dx = std::fabs(xstart - xtarget);
  const float dy = std::fabs(ystart - ytarget);
  float A;
  if (dx != 0) {
    A = static_cast<float>(std::atan(static_cast<double>(dy / dx))) * (180.0f / engine::kPi);
  } else {
    // A vertical step is 90 exactly; coinciding points have no direction.
    A = dy != 0 ? 90.0f : std::numeric_limits<float>::quiet_NaN();
  }
  if (xtarget >= xstart && ytarget <= ystart) return 90 - A;
  if (ytarget < ystart && xtarget < xstart) return A - 90;
  if (ytarget >= ystart && xtarget <= xstart) return 270 - A;
  if (ytarget > ystart && xtarget > xstart) return A - 270;
  // Reached when a coordinate is NaN, which fails every comparison above.
  return std::numeric_limits<float>::quiet_NaN();
}

float Utility::md(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2, dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

std::string Utility::replace(const std::string& allText, const std::string& searchfor,
                             const std::string& replacement) {
  // An empty search text would match without moving `from` on, and the loop would never end.
  if (searchfor.empty()) return allText;
  std::string out;
  out.reserve(allText.size());
  size_t from = 0;
  for (size_t at = allText.find(searchfor); at != std::string::npos; at = allText.find(searchfor, from)) {
    out.append(allText, from, at - from);
    out += replacement;
    from = at + searchfor.size();
  }
  out.append(allText, from, std::string::npos);
  return out;
}

std::unique_ptr<baseleveldata> Utility::GetLevelDataClass(const std::string& levelName) {
  return MakeLevelData(levelName);
}

}  // namespace game
