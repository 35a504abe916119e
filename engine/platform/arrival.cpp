/*
 * Forwards questions about resources still on their way to the one installed stream, and answers
 * that everything has arrived when there is none.
 */
#include "engine/platform/arrival.h"

#include "engine/core/static_state.h"

namespace engine {
namespace {

// A local static is made on first use, so the slot can be reached even during static
// initialisation.
std::unique_ptr<ResourceStream>& streamSlot() {
  static std::unique_ptr<ResourceStream> stream;
  return stream;
}

const bool kResetRegistered = registerStaticReset([] { streamSlot().reset(); });

}  // namespace

void setResourceStream(std::unique_ptr<ResourceStream> stream) { streamSlot() = std::move(stream); }

Arrival resourceArrival(const std::vector<std::string>& names) {
  return streamSlot() ? streamSlot()->arrival(names) : Arrival{};
}

void expectResources(const std::vector<std::string>& names) {
  if (streamSlot()) streamSlot()->expect(names);
}

}  // namespace engine
