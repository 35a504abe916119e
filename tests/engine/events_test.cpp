// Listeners on a dispatcher object.
#include "engine/core/events.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace engine::test {
namespace {

struct Score : EventData {
  explicit Score(int v) : value(v) {}
  int value;
};

// Members are initialised in declaration order, and each of hub, events and listener needs the
// scene or hub above it, so the order must stay.
struct Fixture {
  Scene scene;
  GameObject hub = scene.createObject("hub");
  EventDispatcher& events = hub.addComponent<EventDispatcher>();
  GameObject listener = scene.createObject("listener");
};

TEST(Events, ListenerGetsTypeTargetAndData) {
  Fixture f;
  std::vector<int> got;
  f.events.addEventListener("Scored", f.listener, [&](const Event& e) {
    EXPECT_EQ(e.type, "Scored");
    EXPECT_EQ(e.target, f.hub);
    // An event dispatched without data yields a null pointer here, recorded as -1; the 99 of the
    // other listener must not show up.
    got.push_back(e.dataAs<Score>() ? e.dataAs<Score>()->value : -1);
  });
  f.events.addEventListener("Other", f.listener, [&](const Event&) { got.push_back(99); });

  f.events.dispatchEvent("Scored", std::make_shared<Score>(300));
  f.events.dispatchEvent("Scored");
  EXPECT_EQ(got, (std::vector<int>{300, -1}));
  EXPECT_TRUE(f.events.hasEventListener("Other"));
  EXPECT_FALSE(f.events.hasEventListener("Nobody"));
}

TEST(Events, ListenerOfADestroyedOwnerIsNeverCalled) {
  Fixture f;
  int calls = 0;
  f.events.addEventListener("Ping", f.listener, [&](const Event&) { ++calls; });
  f.listener.destroy();
  f.scene.step();
  // The slot is reused; the new occupant must not inherit the listener.
  GameObject successor = f.scene.createObject("successor");
  // Without slot reuse the rest of the test would prove nothing, hence the ASSERT.
  ASSERT_EQ(successor.id().slot, f.listener.id().slot);
  f.events.dispatchEvent("Ping");
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(f.events.hasEventListener("Ping"));
}

// Removing the current entry must not make the running dispatch skip the next one: the first
// dispatch logs "first" and "second", the next only "second".
TEST(Events, ListenerMayRemoveItselfDuringDispatch) {
  Fixture f;
  std::vector<std::string> calls;
  GameObject second = f.scene.createObject("second");
  f.events.addEventListener("Ping", f.listener, [&](const Event&) {
    calls.push_back("first");
    f.events.removeEventListener("Ping", f.listener);
  });
  f.events.addEventListener("Ping", second, [&](const Event&) { calls.push_back("second"); });
  f.events.dispatchEvent("Ping");
  f.events.dispatchEvent("Ping");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

// destroy() only marks the hub, so the second listener still runs in the same dispatch; the hub
// goes away in the step that follows.
TEST(Events, ListenerMayDestroyTheDispatcherDuringDispatch) {
  Fixture f;
  int after = 0;
  f.events.addEventListener("Close", f.listener, [&](const Event& e) { e.target.destroy(); });
  f.events.addEventListener("Close", f.listener, [&](const Event&) { ++after; });
  f.events.dispatchEvent("Close");
  EXPECT_EQ(after, 1);
  f.scene.step();
  EXPECT_FALSE(f.hub);
  EXPECT_TRUE(f.listener);
}

// Each "Outer" dispatch adds one more counting listener. The second dispatch calls the one added
// by the first but not the one it adds itself, so added is 1, not 2.
TEST(Events, ListenerMayDispatchAgainAndAddListeners) {
  Fixture f;
  int inner = 0, added = 0;
  f.events.addEventListener("Outer", f.listener, [&](const Event&) {
    f.events.addEventListener("Outer", f.listener, [&](const Event&) { ++added; });
    f.events.dispatchEvent("Inner");
  });
  f.events.addEventListener("Inner", f.listener, [&](const Event&) { ++inner; });
  f.events.dispatchEvent("Outer");
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(added, 0);  // joins from the next dispatch on
  f.events.dispatchEvent("Outer");
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace engine::test
