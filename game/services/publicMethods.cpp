/*
 * Folds a local calendar time into one int, read through a replaceable function that is installed
 * at start-up and again on a static reset.
 */
#include "game/services/publicMethods.h"

#include "engine/core/static_state.h"

namespace game {

std::function<std::tm()> publicMethods::LocalTime;

void publicMethods::ResetStatics() {
  LocalTime = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  };
}

namespace {
// LocalTime is defined above, so it already exists when this initialiser assigns it.
const bool kInitialised = (publicMethods::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&publicMethods::ResetStatics);
}

int publicMethods::GetTimes(const std::tm& local) {
  return local.tm_sec + 60 * local.tm_min + 3600 * local.tm_hour + 86400 * local.tm_mday +
         2592000 * (local.tm_mon + 1);
}

// Without a clock the zeroed tm still yields 2592000, since tm_mon 0 counts as month 1.
int publicMethods::GetTimes() { return GetTimes(LocalTime ? LocalTime() : std::tm{}); }

}  // namespace game
