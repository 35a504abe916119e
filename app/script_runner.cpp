/*
 * Plays the parsed commands between frames. beforeFrame first deals with what an earlier command
 * left pending, then takes commands until one needs a frame to pass. Returning true lets the
 * caller run that frame, and false asks it to quit. Pointer commands go through designToScreen, so
 * scripts do not depend on the window's size.
 */
#include "app/script_runner.h"

#include "app/state_dump.h"
#include "engine/input/pointer.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/render/components.h"
#include "engine/render/render_target.h"
#include "game/base/CoordinateSystem.h"

namespace app {

namespace {
// A settle gives up after this much real time: a reply that never comes must not hang a run.
constexpr auto kSettleLimit = std::chrono::seconds(10);
}  // namespace

bool writeDump(engine::Scene& scene, const std::string& file) {
  return engine::files::writeFileAtomic(file, stateDump(scene).dump(1) + "\n");
}

engine::Vec2 designToScreen(engine::Scene& scene, float x, float y) {
  using game::CoordinateSystem;
  engine::Camera* cam = engine::Camera::main(scene);
  // Without a main camera the point goes back unconverted.
  if (!cam) return {x, y};
  // A design point of the screen as shown, whatever page the camera is over.
  const engine::Vec3 world{
      CoordinateSystem::getRealPos(CoordinateSystem::DesignXToCentredX(x)) + cam->gameObject().position().x,
      CoordinateSystem::getRealPos(CoordinateSystem::DesignYToCentredY(y)), 0};
  return cam->worldToScreen(world);
}

void ScriptRunner::pushPointer(engine::Scene& scene, int action, float x, float y) {
  // The action travels as an int and is cast back here, so callers must pass a
  // PointerRouter::Action value.
  scene.pointer().push(static_cast<engine::PointerRouter::Action>(action), designToScreen(scene, x, y));
}

bool ScriptRunner::beforeFrame(engine::Scene& scene) {
  using K = ScriptCommand::Kind;
  using A = engine::PointerRouter::Action;
  // A case that returns is still waiting or has used this frame; one that breaks goes on to the
  // next command in the same call.
  switch (pending_) {
    case Pending::Frames:
      // Counted down on the calls after the one that set it: "frames 3" returns true at 3, 2 and
      // 1, and on the fourth call reaches 0 and moves on, so three frames have run.
      if (--framesLeft_ > 0) return true;
      pending_ = Pending::None;
      break;
    case Pending::Until:
      if (scene.time() < until_) return true;
      pending_ = Pending::None;
      break;
    case Pending::Settle:
      // Real time passes for the requests; the game's clock only moves with the frames.
      if (engine::net::runningWebRequests() > 0 && std::chrono::steady_clock::now() < settleEnd_) {
        engine::net::pollWebRequests(5);
        return true;
      }
      pending_ = Pending::None;
      break;
    case Pending::TapUp:
      // A tap takes two frames, down in one and up in the next at the stored point, so the game
      // sees the press before the release.
      pushPointer(scene, static_cast<int>(A::Up), tapX_, tapY_);
      pending_ = Pending::None;
      return true;
    case Pending::None:
      break;
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case K::Frames:
        // "frames 0" takes no frame: the loop goes straight to the next command.
        if (c.number < 1) continue;
        framesLeft_ = static_cast<long>(c.number);
        pending_ = Pending::Frames;
        return true;
      case K::Wait:
        // Measured in scene time. Even "wait 0" lets one frame pass, since the time is first
        // compared on the next call.
        until_ = scene.time() + c.number;
        pending_ = Pending::Until;
        return true;
      case K::Settle:
        settleEnd_ = std::chrono::steady_clock::now() + kSettleLimit;
        pending_ = Pending::Settle;
        return true;
      case K::Down:
        // Each input ends the call, so two inputs in a row land in separate frames.
        pushPointer(scene, static_cast<int>(A::Down), c.x, c.y);
        return true;
      case K::Move:
        pushPointer(scene, static_cast<int>(A::Move), c.x, c.y);
        return true;
      case K::Up:
        pushPointer(scene, static_cast<int>(A::Up), c.x, c.y);
        return true;
      case K::Tap:
        pushPointer(scene, static_cast<int>(A::Down), c.x, c.y);
        tapX_ = c.x;
        tapY_ = c.y;
        pending_ = Pending::TapUp;
        return true;
      case K::Key:
        scene.pushKey(c.text);
        return true;
      case K::Screenshot:
        // Saves what the earlier frames drew, as the coming one has not run yet. A failure is
        // noted for the end of the run and the script goes on.
        if (!scene.renderTarget() || !scene.renderTarget()->saveScreenshot(c.text)) {
          failures_.push_back("screenshot " + c.text);
        }
        continue;
      case K::Dump:
        if (!writeDump(scene, c.text)) failures_.push_back("dump " + c.text);
        continue;
      case K::Quit:
        return false;
    }
  }
  // A used-up script does not end the run by itself: the caller asks finished(), and append can
  // still add commands.
  return true;
}

}  // namespace app
