#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/Path.h"
#include "game/maps/baseleveldata.h"

namespace game {

// A map record read into plain values, with the number rules of Path::ParseNumber. The game
// loads levels from it and the map checker checks it, so both read a record the same way.
struct MapLayout {
  struct Shooter {
    float x = 0, y = 0, rotation = 0;
    int order = 0;
  };
  // Paths 0 to 3, in the order their numbers first appear.
  std::vector<Path> paths;
  // In ascending order number; one whose number has no slot among the entries is left out.
  std::vector<Shooter> shooters;
  std::vector<engine::Vec2> coins;
  int32_t bgIndex = 0;
  // Where the centre of the shown picture part stands; none unless bgPos has two fields.
  std::optional<engine::Vec2> bgPos;
};

// Malformed entries are skipped, each with a debug line: "Point Error================" for a
// path entry, "cannons Point Error================" for a shooter entry. With `problems`, every
// flaw found is also described there, the ones the game reads past included: a field that is
// no number (read as 0), paths opened out of order, shooter numbers twice or missing.
MapLayout ReadMapLayout(const baseleveldata& record, std::vector<std::string>* problems = nullptr);
// The record's bgPos alone: "X,Y", a field that is no number reading as 0.
std::optional<engine::Vec2> ReadMapPosition(std::string_view bgPos);

}  // namespace game
