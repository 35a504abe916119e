#pragma once

namespace engine {

// Process-wide state registers, beside its definition, how to put it back to its start-up
// values, and resetStatics() runs every reset registered. Tests call it before each case; as
// each holder registers its own reset, a new static cannot be left off a list.
// Returns true, for `const bool kResetRegistered = engine::registerStaticReset(...);` at
// namespace scope.
bool registerStaticReset(void (*reset)());
void resetStatics();

}  // namespace engine
