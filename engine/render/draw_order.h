#pragma once
#include <tuple>

#include "engine/core/game_object.h"

namespace engine {

// Back-to-front drawing order: sorting layer, order in layer, depth (farther first), tree order.
struct DrawOrder {
  int layer = 0;
  int order = 0;
  float z = 0;
  int tree = 0;
  bool operator<(const DrawOrder& o) const {
    return std::make_tuple(layer, order, -z, tree) < std::make_tuple(o.layer, o.order, -o.z, o.tree);
  }
};

}  // namespace engine
