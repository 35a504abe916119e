#pragma once
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/data/json.h"

namespace game {

// The platform side of the Android bridge. It takes one event at a time, a name and a text
// argument, and answers, when it answers at all, with callbacks delivered by name to the
// bridge object "AndroidManager".
class Companion {
 public:
  virtual ~Companion() = default;
  virtual void onEvent(const std::string& name, const std::string& arg) = 0;
  // The scene whose bridge object takes the callbacks, given when the bridge obtains the
  // companion.
  virtual void attach(engine::Scene& /*scene*/) {}
  // The companion's own state for the state dump, under "companion"; none to add by default.
  virtual void describe(engine::Json& /*out*/) const {}
};

// The process's companion: the activity on Android, a desktop companion elsewhere, unless a run
// or a test installs its own.
std::shared_ptr<Companion> CurrentCompanion();
void SetCompanion(std::shared_ptr<Companion> companion);

// Calls `callback` with its one text argument on the bridge object; false when there is none.
bool DeliverCompanionCallback(engine::Scene& scene, const std::string& callback, const std::string& arg);
// The key under which a delivered callback carries its argument.
inline const std::string kCompanionArg = "arg";

}  // namespace game
