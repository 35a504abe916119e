// The eight steps of a frame, in order.
#include <gtest/gtest.h>

#include "engine/core/sequence.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween.h"
#include "engine_test_support.h"

namespace engine::test {
namespace {

using testing::ElementsAre;

// Clock, component hooks, tween callback, sequence, poller and render target all write to one log,
// so a single step yields the whole order as one list.
TEST(FrameOrder, StepsRunInTheirFixedOrder) {
  Log log;
  Scene scene(std::make_unique<LoggingClock>(&log));
  addDesignCamera(scene);
  SpyTarget target(&log);
  scene.setRenderTarget(&target);

  // Created before the frame: starts, updates, late-updates and receives the press.
  GameObject actor = scene.createObject("actor");
  Recorder& rec = actor.addComponent<Recorder>(&log, "actor");
  actor.addComponent<Collider2D>();
  scene.tweens().moveTo(actor, {1, 0, 0}, {.onStart = TweenCall{"TweenStarted", actor, nullptr}});
  rec.startSequence("Poll").waitUntil([&] {
    log.push_back("sequence");
    // Returning false keeps the sequence waiting, so its condition is tested during the measured
    // step.
    return false;
  });
  scene.addPoller([&] {
    log.push_back("poller");
    return true;
  });
  GameObject doomed = scene.createObject("doomed");
  doomed.addComponent<Recorder>(&log, "doomed");
  // Destroyed before its first frame, this object never starts or updates; only its disable and
  // destroy appear, after the draw.
  doomed.destroy();
  // Window (240, 400) is the world origin under the design camera, where the actor and its
  // collider stand, so the press hits it.
  scene.pointer().push(PointerRouter::Action::Down, {240, 400});
  log.clear();

  scene.step();
  EXPECT_THAT(log, ElementsAre("clock", "actor:down", "actor:start", "actor:update",
                               "actor:TweenStarted", "sequence", "poller", "actor:late", "draw",
                               "doomed:disable", "doomed:destroy"));
}

}  // namespace
}  // namespace engine::test
