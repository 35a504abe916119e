// Component hooks: when each is called and in what order.
#include <gtest/gtest.h>

#include <functional>

#include "engine_test_support.h"

namespace engine::test {
namespace {

using testing::ElementsAre;

// Runs a test's own code from a hook.
class OnUpdate : public Component {
 public:
  // The callback receives the component itself, so a test can reach its scene and object without
  // capturing them.
  explicit OnUpdate(std::function<void(OnUpdate&)> f) : f_(std::move(f)) {}
  std::string_view className() const override { return "OnUpdate"; }
  void onUpdate() override { f_(*this); }

 private:
  std::function<void(OnUpdate&)> f_;
};

// The enable is logged inside addComponent, before any step; start waits for the first frame and
// comes only once.
TEST(Lifecycle, EnableAtCreationStartOnceThenUpdateEveryFrame) {
  Log log;
  Scene scene;
  scene.createObject("a").addComponent<Recorder>(&log, "a");
  EXPECT_THAT(log, ElementsAre("a:enable"));
  log.clear();

  scene.step();
  EXPECT_THAT(log, ElementsAre("a:start", "a:update", "a:late"));
  log.clear();
  scene.step();
  scene.step();
  EXPECT_THAT(log, ElementsAre("a:update", "a:late", "a:update", "a:late"));
}

TEST(Lifecycle, LateUpdateFollowsEveryUpdateOfTheFrame) {
  Log log;
  Scene scene;
  for (const char* tag : {"a", "b", "c"}) scene.createObject(tag).addComponent<Recorder>(&log, tag);
  scene.step();
  // The first step is run and cleared away so that the start entries do not mix with the order
  // under test.
  log.clear();
  scene.step();
  EXPECT_THAT(log, ElementsAre("a:update", "b:update", "c:update", "a:late", "b:late", "c:late"));
}

// The new component is enabled at once, but it gets no start, update or late update in the frame
// that created it, even though that frame is still running its updates.
TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  Log log;
  Scene scene;
  GameObject host = scene.createObject("host");
  bool spawned = false;
  host.addComponent<OnUpdate>([&](OnUpdate& self) {
    // The host updates every frame; without this guard the second step would create another child
    // and log an extra enable.
    if (spawned) return;
    spawned = true;
    self.scene().createObject("child", self.gameObject()).addComponent<Recorder>(&log, "new");
  });
  scene.step();
  EXPECT_THAT(log, ElementsAre("new:enable"));
  log.clear();
  scene.step();
  EXPECT_THAT(log, ElementsAre("new:start", "new:update", "new:late"));
}

TEST(Lifecycle, StartWaitsForTheFirstActiveFrame) {
  Log log;
  Scene scene;
  GameObject parent = scene.createObject("parent");
  // The parent is switched off before the child exists, so not even the enable at creation is
  // sent.
  parent.setActive(false);
  scene.createObject("child", parent).addComponent<Recorder>(&log, "c");
  stepFrames(scene, 3);
  EXPECT_TRUE(log.empty());

  parent.setActive(true);
  // The enable comes from setActive itself, before the next step; start follows in that step.
  EXPECT_THAT(log, ElementsAre("c:enable"));
  scene.step();
  EXPECT_THAT(log, ElementsAre("c:enable", "c:start", "c:update", "c:late"));

  // A second activation does not start it again.
  parent.setActive(false);
  parent.setActive(true);
  log.clear();
  scene.step();
  EXPECT_THAT(log, ElementsAre("c:update", "c:late"));
}

// Enable and disable are sent only when the component's effective state changes, which depends on
// its own flag and on every ancestor being active. No step runs after the action, so the expected
// entries must be logged during the calls themselves.
TEST(Lifecycle, ActivationOfAncestorsAndEnabledFlag) {
  struct Case {
    const char* what;
    std::function<void(GameObject grand, GameObject parent, Component& c)> act;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"grandparent off",
       [](GameObject g, GameObject, Component&) { g.setActive(false); },
       {"c:disable"}},
      {"grandparent off and on",
       [](GameObject g, GameObject, Component&) {
         g.setActive(false);
         g.setActive(true);
       },
       {"c:disable", "c:enable"}},
      {"on again under an inactive parent",
       [](GameObject g, GameObject p, Component&) {
         // Turning the parent off sends the one disable. Switching the grandparent off and on then
         // changes nothing for the child, since the parent is still inactive.
         p.setActive(false);
         g.setActive(false);
         g.setActive(true);
       },
       {"c:disable"}},
      {"component off and on",
       [](GameObject, GameObject, Component& c) {
         c.setEnabled(false);
         c.setEnabled(true);
       },
       {"c:disable", "c:enable"}},
      {"inactive tree leaves a disabled component quiet",
       [](GameObject g, GameObject, Component& c) {
         // The component's own flag already silenced it, so switching the tree off and on sends
         // neither hook.
         c.setEnabled(false);
         g.setActive(false);
         g.setActive(true);
       },
       {"c:disable"}},
      {"setting the same value twice",
       [](GameObject g, GameObject, Component&) {
         g.setActive(false);
         g.setActive(false);
       },
       {"c:disable"}},
      {"moved under an inactive object",
       [](GameObject g, GameObject p, Component&) {
         // Reparenting alone can deactivate: nobody calls setActive on the moved branch, yet the
         // child hears a disable.
         GameObject off = g.scene()->createObject("off");
         off.setActive(false);
         p.setParent(off);
       },
       {"c:disable"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Log log;
    Scene scene;
    GameObject grand = scene.createObject("grand");
    GameObject parent = scene.createObject("parent", grand);
    Recorder& c = scene.createObject("child", parent).addComponent<Recorder>(&log, "c");
    scene.step();
    // Drops the enable, start and update entries of the setup, leaving only what the action
    // causes.
    log.clear();
    k.act(grand, parent, c);
    EXPECT_EQ(log, k.expected);
  }
}

// destroy() only marks the object and logs nothing. The next step skips its update and late
// update, then sends disable before destroy.
TEST(Lifecycle, DestroyTellsComponentsAtEndOfFrame) {
  Log log;
  Scene scene;
  GameObject a = scene.createObject("a");
  a.addComponent<Recorder>(&log, "a");
  scene.step();
  log.clear();

  a.destroy();
  EXPECT_TRUE(log.empty());
  scene.step();
  // A marked object takes no more steps; it hears of its end last thing in the frame.
  EXPECT_THAT(log, ElementsAre("a:disable", "a:destroy"));
}

// Looks at a sibling built later by the same template.
class Seeker : public Component {
 public:
  std::string_view className() const override { return "Seeker"; }
  void onEnable() override {
    // True only if "Late" already exists and has its component when this enable arrives.
    sawChild = gameObject().find("Late").getComponent<Recorder>() != nullptr;
  }
  bool sawChild = false;
};

// Hooks are held back while the template function runs, then sent in tree order. "Hidden" is
// switched off before that point, so it never gets an enable and is missing from the expected
// list.
TEST(Lifecycle, TemplateEnablesOnceTheWholeTreeIsBuilt) {
  Log log;
  Scene scene;
  Seeker* seeker = nullptr;
  scene.templates().add("Tree", [&](GameObject root) {
    // The seeker is added before its siblings exist, so an immediate enable would leave sawChild
    // false.
    seeker = &root.addComponent<Seeker>();
    root.scene()->createObject("Early", root).addComponent<Recorder>(&log, "early");
    root.scene()->createObject("Late", root).addComponent<Recorder>(&log, "late");
    GameObject hidden = root.scene()->createObject("Hidden", root);
    hidden.addComponent<Recorder>(&log, "hidden");
    hidden.setActive(false);
    EXPECT_TRUE(log.empty());  // nothing enabled while building
  });
  scene.instantiate("Tree");
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->sawChild);
  EXPECT_THAT(log, ElementsAre("early:enable", "late:enable"));

  // A template inside a template: nothing is enabled until the outer one is complete.
  log.clear();
  scene.templates().add("Outer", [&](GameObject root) {
    root.addComponent<Recorder>(&log, "outer");
    // The inner template finishes here, but its enables must still wait: "After" does not exist
    // yet and the log has to stay empty until the outer function returns.
    root.scene()->instantiate("Tree", root);
    root.scene()->createObject("After", root).addComponent<Recorder>(&log, "after");
    EXPECT_TRUE(log.empty());
  });
  scene.instantiate("Outer");
  EXPECT_THAT(log, ElementsAre("outer:enable", "early:enable", "late:enable", "after:enable"));
}

// Holding back hooks applies to the tree being built, not to the whole scene: an existing object
// switched off by the template function has its disable by the time instantiate returns.
TEST(Lifecycle, ObjectsOutsideATemplateHearOfChangesMadeWhileItIsBuilt) {
  Log log;
  Scene scene;
  GameObject outside = scene.createObject("outside");
  outside.addComponent<Recorder>(&log, "out");
  log.clear();
  scene.templates().add("Hider", [&](GameObject) { outside.setActive(false); });
  scene.instantiate("Hider");
  EXPECT_THAT(log, ElementsAre("out:disable"));
  outside.setActive(true);
  EXPECT_THAT(log, ElementsAre("out:disable", "out:enable"));
}

// A hook overridden in a base class counts for the classes built on it; a hook overridden
// nowhere is never called; keys reach those that listen, in creation order.
class KeyListener : public Recorder {
 public:
  using Recorder::Recorder;
  void onKeyDown(std::string_view key) override { put("key " + std::string(key)); }
};
// Adds no override of its own, so the keys it receives show that the inherited onKeyDown is found.
class DerivedListener : public KeyListener {
 public:
  using KeyListener::KeyListener;
};
class Quiet : public Component {
 public:
  std::string_view className() const override { return "Quiet"; }
};

// Each key goes to all active listeners before the next key: M reaches a and b, then Escape does.
// Keys come ahead of the updates, and the inactive listener gets neither.
TEST(Lifecycle, InheritedHooksAreCalledAndKeysReachEveryListenerOnce) {
  Log log;
  Scene scene;
  scene.createObject("a").addComponent<DerivedListener>(&log, "a");
  scene.createObject("q").addComponent<Quiet>();
  GameObject hidden = scene.createObject("hidden");
  hidden.addComponent<KeyListener>(&log, "hidden");
  hidden.setActive(false);
  scene.createObject("b").addComponent<KeyListener>(&log, "b");
  scene.step();
  log.clear();
  scene.pushKey("M");
  scene.pushKey("Escape");
  scene.step();
  EXPECT_THAT(log, ElementsAre("a:key M", "b:key M", "a:key Escape", "b:key Escape", "a:update", "b:update",
                               "a:late", "b:late"));
}

// addComponent on a dead handle still returns a reference that can be written to, but the
// component joins no object and hears no hook, not even enable. Both put() calls come before the
// next step because the reference is only good for the current frame.
TEST(Lifecycle, ComponentOnADeadHandleIsRefusedAndNeverCalled) {
  Log log;
  Scene scene;
  GameObject gone = scene.createObject("gone");
  gone.destroy();
  scene.step();
  ASSERT_FALSE(gone);
  Recorder& refused = gone.addComponent<Recorder>(&log, "refused");
  refused.put("usable");  // the reference stays good for the rest of the frame
  // A default-made handle refers to no object at all and is treated the same way as one whose
  // object has died.
  Recorder& unowned = GameObject().addComponent<Recorder>(&log, "unowned");
  unowned.put("usable");
  scene.step();
  scene.step();
  EXPECT_THAT(log, ElementsAre("refused:usable", "unowned:usable"));
  EXPECT_EQ(gone.componentCount(), 0u);
}

}  // namespace
}  // namespace engine::test
