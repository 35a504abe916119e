/*
 * Reads point texts into numbers, strictly enough that a bad text is refused rather than half
 * read. ParsedPoints runs each stored text through ParsePoint, which cuts it at the comma and
 * gives both halves to ParseNumber.
 */
#include "game/levels/Path.h"

#include <cmath>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace game {

namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool Path::ParseNumber(std::string_view s, float& out) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  float v = 0;
  // Infinities and NaN would send the walk off for its whole step budget.
  if (!engine::parseFloat(s, v) || !std::isfinite(v)) return false;
  // Written only here, so on failure the caller's preset value survives.
  out = v;
  return true;
}

bool Path::ParsePoint(std::string_view xy, float& x, float& y) {
  x = 0;
  y = 0;
  // Cuts at the first comma, so "1,2,3" leaves "2,3" as the second half, which is no number.
  const size_t comma = xy.find(',');
  if (comma == std::string_view::npos) return false;
  // Locals keep x and y at 0 when only the first half reads.
  float px = 0, py = 0;
  if (!ParseNumber(xy.substr(0, comma), px) || !ParseNumber(xy.substr(comma + 1), py)) return false;
  x = px;
  y = py;
  return true;
}

std::vector<engine::Vec2> Path::ParsedPoints() const {
  std::vector<engine::Vec2> out;
  out.reserve(points.size());
  for (const std::string& text : points) {
    float x = 0, y = 0;
    if (ParsePoint(text, x, y)) {
      out.push_back({x, y});
    } else {
      engine::log::debug("Point Error================" + text);
    }
  }
  return out;
}

}  // namespace game
