// Pointer routing through the design camera: one window pixel is 0.01 world units and window
// (240, 400) is the world origin.
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace engine::test {
namespace {

using testing::ElementsAre;
using Action = PointerRouter::Action;

// The log is declared before the scene so that it is destroyed after it, because the recorders in
// the scene hold a pointer to it.
struct Fixture {
  Log log;
  Scene scene;
  Fixture() {
    addDesignCamera(scene);
    // Later layers lie higher, so "UI" is above "Default".
    scene.setSortingLayers({"Default", "UI"});
  }
  // A 2 x 2 world-unit box at the world point.
  GameObject button(const char* name, Vec3 at = {}, GameObject parent = {}) {
    GameObject o = scene.createObject(name, parent);
    o.setPosition(at);
    o.addComponent<Recorder>(&log, name);
    Collider2D& c = o.addComponent<Collider2D>();
    c.size = {2, 2};
    return o;
  }
  // Sends any action, not just Down, and then steps the scene so that the queued event is handled.
  void press(Action a, Vec2 at) {
    scene.pointer().push(a, at);
    scene.step();
  }
  // Only the pointer hooks.
  Log pointerLog() const {
    Log out;
    for (const std::string& s : log) {
      if (s.ends_with(":down") || s.ends_with(":drag") || s.ends_with(":up")) out.push_back(s);
    }
    return out;
  }
};

TEST(Pointer, PressGoesToTheTopmostCollider) {
  struct Case {
    const char* what;
    std::function<void(GameObject first, GameObject second)> arrange;
    const char* expected;
  };
  // Both buttons sit at the origin and overlap fully, so only the change a case makes can move the
  // press away from the later one, "second".
  auto col = [](GameObject o) { return o.getComponent<Collider2D>(); };
  const std::vector<Case> cases = {
      {"later in tree order", [](GameObject, GameObject) {}, "second"},
      {"higher sorting layer", [&](GameObject a, GameObject) { col(a)->sortingLayer = "UI"; },
       "first"},
      {"layer beats order in layer",
       [&](GameObject a, GameObject b) {
         col(a)->sortingLayer = "UI";
         col(b)->orderInLayer = 50;
       },
       "first"},
      {"higher order in layer", [&](GameObject a, GameObject) { col(a)->orderInLayer = 1; },
       "first"},
      {"a renderer's place counts, not the collider's",
       [&](GameObject a, GameObject) {
         // With a Renderer on the object the collider's own layer no longer matters: it says
         // "Default" and the object still wins.
         a.addComponent<Renderer>().sortingLayer = "UI";
         col(a)->sortingLayer = "Default";
       },
       "first"},
      {"disabled collider is skipped", [&](GameObject, GameObject b) { col(b)->setEnabled(false); },
       "first"},
      {"inactive object is skipped", [](GameObject, GameObject b) { b.setActive(false); }, "first"},
      {"a child comes after its parent in tree order",
       [](GameObject a, GameObject b) { a.setParent(b); }, "first"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new fixture for each case, so no capture or object carries over.
    Fixture f;
    GameObject first = f.button("first");
    GameObject second = f.button("second");
    k.arrange(first, second);
    f.press(Action::Down, {240, 400});
    EXPECT_EQ(f.pointerLog(), (Log{std::string(k.expected) + ":down"}));
    EXPECT_EQ(f.scene.pointer().captured().name(), k.expected);
  }
}

TEST(Pointer, HitAreaFollowsPositionScaleAndRotation) {
  // Window y grows downwards, so the top of the unscaled box at the origin is at y 350. The point
  // at 340 misses until a vertical scale of 3 moves the top to 250. A turn of 90 degrees swaps the
  // half extents to 50 x 100 pixels, so 90 pixels up hits and 60 pixels across misses.
  struct Case {
    const char* what;
    Vec3 at;
    Vec3 scale;
    float rotation;
    Vec2 screen;
    bool hit;
  };
  // A box of 2 x 1 world units (200 x 100 pixels).
  const std::vector<Case> cases = {
      {"inside the right edge", {1, 0, 0}, {1, 1, 1}, 0, {335, 400}, true},
      {"past the right edge", {1, 0, 0}, {1, 1, 1}, 0, {445, 400}, false},
      {"above the top", {0, 0, 0}, {1, 1, 1}, 0, {240, 340}, false},
      {"scaled up reaches further", {0, 0, 0}, {1, 3, 1}, 0, {240, 340}, true},
      {"turned 90 degrees it stands upright", {0, 0, 0}, {1, 1, 1}, 90, {240, 310}, true},
      {"turned 90 degrees it is narrow", {0, 0, 0}, {1, 1, 1}, 90, {300, 400}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fixture f;
    GameObject b = f.button("b", k.at);
    b.getComponent<Collider2D>()->size = {2, 1};
    b.setLocalScale(k.scale);
    b.setRotation(k.rotation);
    // No step runs first, so the test needs the hit area to follow the transform as it stands now.
    EXPECT_EQ(PointerRouter::hitTest(f.scene, k.screen) == b, k.hit);
  }
}

TEST(Pointer, DragAndReleaseStayWithThePressedObject) {
  Fixture f;
  f.button("pressed");
  f.button("elsewhere", {-2, 3, 0});  // window (40, 100)
  f.press(Action::Down, {240, 400});
  // Over "elsewhere" now, which still must not log anything while "pressed" holds the capture.
  f.press(Action::Move, {40, 100});
  f.press(Action::Move, {0, 0});
  EXPECT_EQ(f.scene.pointer().screenPosition(), (Vec2{0, 0}));
  f.press(Action::Up, {40, 100});
  EXPECT_THAT(f.pointerLog(),
              ElementsAre("pressed:down", "pressed:drag", "pressed:drag", "pressed:up"));
  // The pointer position is kept after release: (40 - 240) x 0.01 = -2 and (400 - 100) x 0.01 = 3.
  expectNear(pointerWorldPosition(f.scene), {-2, 3, 0});
  EXPECT_FALSE(f.scene.pointer().captured());
  EXPECT_FALSE(f.scene.pointer().pressed());

  // Moves with no press go nowhere.
  f.press(Action::Move, {240, 400});
  EXPECT_EQ(f.pointerLog().size(), 4u);
}

TEST(Pointer, ReleaseAfterThePressedObjectIsGoneIsHarmless) {
  Fixture f;
  GameObject target = f.button("target");
  f.press(Action::Down, {240, 400});
  // The handle stays captured until the step removes the object.
  target.destroy();
  f.scene.step();
  // A new object takes the old slot and sits under the pointer; it must not get the release.
  GameObject successor = f.button("successor");
  // Checks the premise of the test. With the slot reused, comparing slots alone would take the
  // successor for the pressed object.
  ASSERT_EQ(successor.id().slot, target.id().slot);
  f.scene.pointer().push(Action::Move, {250, 400});
  f.press(Action::Up, {250, 400});
  EXPECT_THAT(f.pointerLog(), ElementsAre("target:down"));
  // The release ends the press even though no object received it.
  EXPECT_FALSE(f.scene.pointer().pressed());
}

TEST(Pointer, PressOnNothingCapturesNothing) {
  Fixture f;
  f.button("b", {1, 1, 0});
  // World point (-2.3, -3.9), well outside the box.
  f.scene.pointer().push(Action::Down, {10, 790});
  // World point (1, 1), the centre of the button. Arriving there with the pointer held down must
  // not start a press or a drag.
  f.scene.pointer().push(Action::Move, {340, 300});
  // All three queued events are handled within this single step.
  f.press(Action::Up, {340, 300});
  EXPECT_TRUE(f.pointerLog().empty());
}

}  // namespace
}  // namespace engine::test
