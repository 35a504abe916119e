/*
 * Holds the one companion the whole process shares and delivers callbacks to the bridge object of
 * a scene. CurrentCompanion() does not hand out null: a null given to SetCompanion() puts a fresh
 * default in its place.
 */
#include "game/services/Companion.h"

#include "engine/core/static_state.h"
#include "game/services/BuiltInCompanion.h"

namespace game {
namespace {

// A platform with a companion of its own installs it at start (SetCompanion).
using DefaultCompanion = BuiltInCompanion;

std::shared_ptr<Companion>& installed() {
  static std::shared_ptr<Companion> companion = std::make_shared<DefaultCompanion>();
  return companion;
}

const bool kResetRegistered = engine::registerStaticReset([] { SetCompanion(nullptr); });

}  // namespace

std::shared_ptr<Companion> CurrentCompanion() { return installed(); }

void SetCompanion(std::shared_ptr<Companion> companion) {
  installed() = companion ? std::move(companion) : std::make_shared<DefaultCompanion>();
}

bool DeliverCompanionCallback(engine::Scene& scene, const std::string& callback, const std::string& arg) {
  engine::GameObject bridge = scene.findObject("AndroidManager");
  if (!bridge) return false;
  // A result of 0 counts as not delivered, like a scene without the object.
  return engine::SendMessage(bridge, callback, engine::makeParams({{kCompanionArg, arg}})) > 0;
}

}  // namespace game
