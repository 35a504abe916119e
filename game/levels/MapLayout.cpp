/*
 * Turns a map record's separator-packed texts into plain values. Each text is split at bars into
 * entries and at commas into fields, and Path::ParseNumber decides what counts as a number. Paths
 * are gathered by number as they appear, while shooters first go into slots by order number and
 * are then read out in that order. Flaws are described to the optional problem list, and reading
 * goes on after each.
 */
#include "game/levels/MapLayout.h"

#include <string>

#include "engine/core/log.h"
#include "game/base/Utility.h"

namespace game {

namespace {

float number(std::string_view text) {
  // ParseNumber writes only on success, so a failed read cannot leave a partial value behind.
  float v = 0;
  return Path::ParseNumber(text, v) ? v : 0;
}

// The shooter order number: a whole number from 0, or -1.
int orderNumber(std::string_view text) {
  // The round trip through int rejects fractions: "2.0" gives 2, "1.5" gives -1.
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

MapLayout ReadMapLayout(const baseleveldata& record, std::vector<std::string>* problems) {
  // Captures the pointer by value; with no list given, a description is simply dropped.
  auto problem = [problems](const std::string& what) {
    if (problems) problems->push_back(what);
  };
  // The caller must have checked that there are at least count fields.
  auto numbers = [](const std::vector<std::string_view>& fields, size_t count) {
    float v = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!Path::ParseNumber(fields[i], v)) return false;
    }
    return true;
  };
  auto quoted = [](size_t i, std::string_view entry) {
    return " entry " + std::to_string(i) + " \"" + std::string(entry) + "\"";
  };

  MapLayout layout;
  // opened maps a path number to its index in layout.paths, -1 while unseen; latest is the number
  // of the last accepted entry.
  int opened[4] = {-1, -1, -1, -1};
  int latest = -1;
  const auto pathEntries = Utility::split(record.paths, '|');
  for (size_t i = 0; i < pathEntries.size(); ++i) {
    const std::string_view entry = pathEntries[i];
    const auto fields = Utility::split(entry, ',');
    // A wrong field count also yields -1, so one test rejects both cases and the fields read below
    // are known to exist.
    const int P = fields.size() == 3 ? orderNumber(fields[0]) : -1;
    if (P < 0 || P > 3) {
      engine::log::debug("Point Error================");
      problem("path" + quoted(i, entry) + " is not P,X,Y");
      continue;
    }
    // Only reported: the point text is still added, and Path::ParsedPoints skips it later.
    if (!numbers({fields[1], fields[2]}, 2)) problem("path" + quoted(i, entry) + " is not P,X,Y");
    // Paths are meant to come one after another, numbered from 0.
    const bool fresh = opened[P] < 0;
    // A new number must equal the count of paths so far, and a known one must continue the latest
    // path. Numbers 0,0,1,0 report the last entry, yet its point still joins path 0.
    if (fresh ? P != static_cast<int>(layout.paths.size()) : P != latest) {
      problem("path entry " + std::to_string(i) + " opens path " + std::to_string(P) + " out of order");
    }
    if (fresh) {
      opened[P] = static_cast<int>(layout.paths.size());
      layout.paths.emplace_back();
    }
    latest = P;
    layout.paths[static_cast<size_t>(opened[P])].AddPoint(std::string(fields[1]) + "," + std::string(fields[2]));
  }

  const auto entries = Utility::split(record.cannons, '|');
  // One slot per entry, so n well-formed shooters numbered 0 to n-1 fill them exactly.
  std::vector<std::string_view> slots(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    const auto fields = Utility::split(entry, ',');
    const int K = fields.size() == 4 ? orderNumber(fields[3]) : -1;
    if (fields.size() != 4) {
      engine::log::debug("cannons Point Error================");
      problem("shooter" + quoted(i, entry) + " is not X,Y,R,K");
      continue;
    }
    if (K < 0 || !numbers(fields, 3)) problem("shooter" + quoted(i, entry) + " is not X,Y,R,K");
    // An order number outside 0..n-1 would have no slot: such a shooter is left out.
    if (K >= 0 && static_cast<size_t>(K) < slots.size()) {
      if (!slots[static_cast<size_t>(K)].empty()) problem("shooter number " + std::to_string(K) + " twice");
      // On a repeated number the later entry wins. Three entries numbered 0, 2, 2 leave slot 1
      // empty, and the result holds orders 0 and 2.
      slots[static_cast<size_t>(K)] = entry;
    }
  }
  for (size_t k = 0; k < slots.size(); ++k) {
    const auto fields = Utility::split(slots[k], ',');
    if (fields.size() >= 3) {
      layout.shooters.push_back({number(fields[0]), number(fields[1]), number(fields[2]), static_cast<int>(k)});
    } else {
      problem("no shooter number " + std::to_string(k));
    }
  }

  const auto coins = Utility::split(record.coins, '|');
  for (size_t i = 0; i < coins.size(); ++i) {
    const auto fields = Utility::split(coins[i], ',');
    // Two fields are enough to keep a coin, a bad number becoming 0; any other field count drops
    // it.
    if (fields.size() == 2) layout.coins.push_back({number(fields[0]), number(fields[1])});
    if (fields.size() != 2 || !numbers(fields, 2)) problem("coin" + quoted(i, coins[i]) + " is not X,Y");
  }
  layout.bgIndex = record.bgIndex;
  layout.bgPos = ReadMapPosition(record.bgPos);
  const auto pos = Utility::split(record.bgPos, ',');
  // Checked on its own because ReadMapPosition turns a bad number into 0 without telling.
  if (pos.size() != 2 || !numbers(pos, 2)) problem("bgPos \"" + record.bgPos + "\" is not X,Y");
  return layout;
}

}  // namespace game
