#pragma once
// The Android side's companion: every event goes to the current activity's onEvent. An Android
// entry point installs it with game::SetCompanion once the session stands; no target builds it
// until there is an Android toolchain (engine/platform/android).
#include <string>

#include "engine/platform/android/activity.h"
#include "game/services/Companion.h"

namespace app::android {

class ActivityCompanion : public game::Companion {
 public:
  void onEvent(const std::string& name, const std::string& arg) override {
    engine::android::callActivityOnEvent(name, arg);
  }
};

}  // namespace app::android
