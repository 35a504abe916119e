#include "game/levels/MapLayout.h"

#include <string>

#include "engine/core/log.h"
#include "game/base/Utility.h"

namespace game {

namespace {

float number(std::string_view text) {
  float v = 0;
  return Path::ParseNumber(text, v) ? v : 0;
}

// The shooter order number: a whole number from 0, or -1.
int orderNumber(std::string_view text) {
  float v = -1;
  if (!Path::ParseNumber(text, v) || v < 0 || v != static_cast<float>(static_cast<int>(v))) return -1;
  return static_cast<int>(v);
}

}  // namespace

std::optional<engine::Vec2> ReadMapPosition(std::string_view bgPos) {
  const auto pos = Utility::split(bgPos, ',');
  if (pos.size() != 2) return std::nullopt;
  return engine::Vec2{number(pos[0]), number(pos[1])};
}

MapLayout ReadMapLayout(const baseleveldata& record) {
  MapLayout layout;
  int opened[4] = {-1, -1, -1, -1};
  for (std::string_view entry : Utility::split(record.paths, '|')) {
    const auto fields = Utility::split(entry, ',');
    const int P = fields.size() == 3 ? orderNumber(fields[0]) : -1;
    if (P < 0 || P > 3) {
      engine::log::debug("Point Error================");
      continue;
    }
    if (opened[P] < 0) {
      opened[P] = static_cast<int>(layout.paths.size());
      layout.paths.emplace_back();
    }
    layout.paths[static_cast<size_t>(opened[P])].AddPoint(std::string(fields[1]) + "," + std::string(fields[2]));
  }

  const auto entries = Utility::split(record.cannons, '|');
  std::vector<std::string_view> slots(entries.size());
  for (std::string_view entry : entries) {
    const auto fields = Utility::split(entry, ',');
    const int K = fields.size() == 4 ? orderNumber(fields[3]) : -1;
    if (fields.size() != 4) {
      engine::log::debug("cannons Point Error================");
      continue;
    }
    if (K >= 0 && static_cast<size_t>(K) < slots.size()) slots[static_cast<size_t>(K)] = entry;
  }
  for (std::string_view entry : slots) {
    const auto fields = Utility::split(entry, ',');
    if (fields.size() >= 3) layout.shooters.push_back({number(fields[0]), number(fields[1]), number(fields[2])});
  }

  for (std::string_view entry : Utility::split(record.coins, '|')) {
    const auto fields = Utility::split(entry, ',');
    if (fields.size() == 2) layout.coins.push_back({number(fields[0]), number(fields[1])});
  }
  layout.bgIndex = record.bgIndex;
  layout.bgPos = ReadMapPosition(record.bgPos);
  return layout;
}

}  // namespace game
