#include "engine/core/static_state.h"

#include <vector>

namespace engine {
namespace {

// Made on first use: holders register while the program's statics are being built.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

}  // namespace

bool registerStaticReset(void (*reset)()) {
  resets().push_back(reset);
  return true;
}

void resetStatics() {
  for (void (*reset)() : resets()) reset();
}

}  // namespace engine
