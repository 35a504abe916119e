// Handles, destruction of subtrees, templates and transforms.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine_test_support.h"

namespace engine::test {
namespace {

// Checks how handles to scene objects behave through destruction, slot reuse and reparenting, how
// named templates build object trees, and how local and world transforms convert into each other.
// Destruction is requested first and takes effect in a scene step, so the handle tests look at
// objects on both sides of step(). The transform tests share one rig of nested, scaled and turned
// parents whose expected values are worked out by hand. The component declared here carries an
// int, so that a test can tell which instance a reference reaches.
class Marker : public Component {
 public:
  explicit Marker(int v = 0) : value(v) {}
  std::string_view className() const override { return "Marker"; }
  int value;
};

TEST(Handles, ReadAsNoneOnlyOnceDestructionTakesEffect) {
  Scene scene;
  GameObject obj = scene.createObject("a");
  Ref<Marker> ref = &obj.addComponent<Marker>(7);

  // destroy() only marks the object. Until the step below, the handle, the name and the component
  // reference keep working.
  obj.destroy();
  EXPECT_TRUE(obj.alive());
  EXPECT_TRUE(obj.destroying());
  EXPECT_EQ(obj.name(), "a");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->value, 7);

  // The step carries out the pending destruction. destroying() then turns false again, because it
  // describes only an object that is still alive and waiting to go.
  scene.step();
  EXPECT_FALSE(obj.alive());
  EXPECT_FALSE(obj.destroying());
  EXPECT_EQ(obj.name(), "");
  EXPECT_TRUE(obj.components().empty());
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref.gameObject());
}

TEST(Handles, ReusedSlotNeverAnswersForTheOldObject) {
  Scene scene;
  GameObject old = scene.createObject("old");
  Ref<Marker> oldRef = &old.addComponent<Marker>(1);
  old.destroy();
  scene.step();

  GameObject fresh = scene.createObject("fresh");
  Ref<Marker> freshRef = &fresh.addComponent<Marker>(2);
  // The premise of the test: the new object sits in the old one's slot.
  ASSERT_EQ(fresh.id().slot, old.id().slot);

  EXPECT_FALSE(old.alive());
  // Both handles name the same slot and still compare unequal, so a handle's identity has to hold
  // more than the slot number.
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(old.name(), "");
  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(old.components().empty());
  EXPECT_EQ(old.getComponent<Marker>(), nullptr);

  // Writes and destruction through the old handle leave the new object alone.
  old.setName("hijacked");
  old.setLocalPosition({5, 5, 5});
  old.setActive(false);
  old.destroy();
  // A destroy() that had reached the new object would show only after a step, since alive() stays
  // true until then.
  scene.step();
  ASSERT_TRUE(fresh.alive());
  EXPECT_EQ(fresh.name(), "fresh");
  EXPECT_EQ(fresh.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(fresh.activeSelf());
  ASSERT_TRUE(freshRef);
  EXPECT_EQ(freshRef->value, 2);
}

TEST(Handles, SubtreeGoesWithItsParent) {
  Log log;
  Scene scene;
  GameObject keep = scene.createObject("keep");
  GameObject root = scene.createObject("root");
  GameObject child = scene.createObject("child", root);
  GameObject grandchild = scene.createObject("grandchild", child);
  grandchild.addComponent<Recorder>(&log, "g");
  GameObject sibling = scene.createObject("sibling", keep);

  root.destroy();
  // The mark reaches two levels down at once, before any step has run.
  EXPECT_TRUE(grandchild.destroying());
  scene.step();

  EXPECT_FALSE(root.alive());
  EXPECT_FALSE(child.alive());
  EXPECT_FALSE(grandchild.alive());
  EXPECT_TRUE(keep.alive());
  EXPECT_TRUE(sibling.alive());
  // Only "keep" counts: "sibling" is alive too, but hangs under it and is no root.
  EXPECT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(log.back(), "g:destroy");
}

TEST(Handles, ChildAddedToADyingParentGoesWithIt) {
  Log log;
  Scene scene;
  GameObject root = scene.createObject("root");
  GameObject moved = scene.createObject("moved");
  moved.addComponent<Recorder>(&log, "m");
  // The order matters here: root is already marked when one object is created under it and another
  // is moved to it, so neither was in the subtree at the time of the call.
  root.destroy();
  GameObject late = scene.createObject("late", root);
  late.addComponent<Recorder>(&log, "l");
  moved.setParent(root);
  scene.step();

  EXPECT_FALSE(late.alive());
  EXPECT_FALSE(moved.alive());
  // Nothing is left running out of sight.
  log.clear();
  scene.step();
  EXPECT_TRUE(log.empty());
}

TEST(Templates, InstantiateBuildsTheTreeUnderTheParent) {
  Scene scene;
  // The builder receives a root that already exists and fills it in. It takes the scene from that
  // root instead of capturing one.
  scene.templates().add("Panel", [](GameObject root) {
    root.addComponent<Marker>(3);
    GameObject label = root.scene()->createObject("Label", root);
    root.scene()->createObject("Glyph", label);
  });
  GameObject parent = scene.createObject("Canvas");

  GameObject panel = scene.instantiate("Panel", parent);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel.name(), "Panel");
  EXPECT_EQ(panel.parent(), parent);
  ASSERT_NE(panel.getComponent<Marker>(), nullptr);
  EXPECT_EQ(panel.getComponent<Marker>()->value, 3);
  EXPECT_TRUE(panel.find("Label/Glyph"));

  // Each instance is a tree of its own.
  GameObject second = scene.instantiate("Panel", parent);
  EXPECT_FALSE(second == panel);
  // Only direct children count, so the two panels give 2 and the labels and glyphs below them add
  // nothing.
  EXPECT_EQ(parent.childCount(), 2u);
}

TEST(Templates, UnknownNameGivesNone) {
  Scene scene;
  std::vector<std::string> lines;
  log::Sink old = log::setSink([&](log::Level, std::string_view t) { lines.emplace_back(t); });
  GameObject made = scene.instantiate("Missing", scene.createObject("p"));
  // The old sink goes back before the checks: a failing ASSERT returns from the test, and the
  // temporary sink refers to a local vector that would then be gone.
  log::setSink(old);
  EXPECT_FALSE(made);
  // The one root is "p", made in the call above. The failed instantiate adds none.
  EXPECT_EQ(scene.roots().size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Missing"), std::string::npos);
}

TEST(Templates, ANameRegisteredTwiceIsAnErrorAndTheFirstStays) {
  Scene scene;
  scene.templates().add("Panel", [](GameObject root) { root.setName("first"); });
  EXPECT_THROW(scene.templates().add("Panel", [](GameObject root) { root.setName("second"); }), std::logic_error);
  // setName in the builder replaces the name taken from the template, so the instance's name tells
  // which builder ran.
  EXPECT_EQ(scene.instantiate("Panel").name(), "first");
}

// Grandparent: uniform scale 2, turned 90 degrees. Parent: scale (1, 3), turned 30 degrees.
// A child of the parent then sees a world rotation of 120 degrees and a world scale of (2, 6).
struct Rig {
  // Members are initialised in the order they are declared, so the scene has to come first and
  // each parent before its child.
  Scene scene;
  GameObject grand = scene.createObject("grand");
  GameObject parent = scene.createObject("parent", grand);
  GameObject child = scene.createObject("child", parent);
  Rig() {
    grand.setLocalPosition({1, 2, 0});
    grand.setLocalRotation(90);
    grand.setLocalScale({2, 2, 2});
    parent.setLocalPosition({1, 0, 0});
    parent.setLocalRotation(30);
    parent.setLocalScale({1, 3, 1});
  }
};

TEST(Transforms, WorldValuesGoThroughRotatedScaledParents) {
  Rig rig;
  // Parent: grand origin (1, 2) plus (1, 0) scaled by 2 and turned 90 degrees -> (1, 4).
  expectNear(rig.parent.position(), {1, 4, 0});
  EXPECT_NEAR(rig.parent.rotation(), 120, 1e-4);
  // Scales multiply axis by axis, whatever the turn between them: (2, 2, 2) times (1, 3, 1) is (2,
  // 6, 2).
  expectNear(rig.parent.lossyScale(), {2, 6, 2});

  rig.child.setLocalPosition({0, 1, 0});
  rig.child.setLocalRotation(-20);
  rig.child.setLocalScale({0.5f, 0.5f, 1});
  // (0, 1) scaled by the parent's (1, 3) is (0, 3); turned 30 degrees and moved by (1, 0),
  // (-0.5, 2.598); through the grandparent: times 2, turned 90 -> (-5.196, -1), plus (1, 2).
  expectNear(rig.child.position(), {1 - 5.19615f, 1, 0});
  // The angles add up along the chain: 90 + 30 - 20 = 100.
  EXPECT_NEAR(rig.child.rotation(), 100, 1e-4);
  expectNear(rig.child.lossyScale(), {1, 3, 2});
}

TEST(Transforms, WorldSettersInvertTheParentChain) {
  const Vec3 points[] = {{0, 0, 0}, {3, -2, 0}, {-7.5f, 4.25f, 1}, {1, 4, -2}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    Rig rig;
    rig.child.setPosition(p);
    expectNear(rig.child.position(), p);
  }
  Rig rig;
  rig.child.setPosition({1, 4, 0});  // the parent's own origin
  expectNear(rig.child.localPosition(), {0, 0, 0});
  // Angles are not wrapped to one turn: 400 reads back as 400, and its local angle is 400 less the
  // parents' 120, which is 280.
  for (float deg : {0.0f, 45.0f, -170.0f, 400.0f}) {
    rig.child.setRotation(deg);
    EXPECT_NEAR(rig.child.rotation(), deg, 1e-3);
    EXPECT_NEAR(rig.child.localRotation(), deg - 120, 1e-3);
  }
}

TEST(Transforms, ReparentingKeepsTheLocalTransform) {
  Rig rig;
  GameObject loose = rig.scene.createObject("loose");
  loose.setLocalPosition({1, 0, 0});
  loose.setParent(rig.grand);
  expectNear(loose.localPosition(), {1, 0, 0});
  // The rig's parent has the same local position under the same grandparent, so both land on (1,
  // 4, 0).
  expectNear(loose.position(), rig.parent.position());
}

}  // namespace
}  // namespace engine::test
