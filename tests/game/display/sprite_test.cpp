/*
 * Checks sprite behaviour in a scene stepped frame by frame: callback throttling and targeting,
 * the mapping of design coordinates to the world, alpha, visibility and disposal. The callback
 * tests start Ticker components with onEnterFrame and read back the frame numbers they stored. The
 * other tests call a setter and look at the game object, renderer or collider straight away,
 * without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/components.h"
#include "game/display/Sprite.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// Counts the frames on which "EnterFrame" reached it.
class Ticker : public BaseSprite {
 public:
  std::vector<uint64_t> calls;
  engine::Params lastPara;
  // Names other than EnterFrame go on to BaseSprite, so the sprite still answers its inherited
  // calls.
  bool Answer(std::string_view name, const engine::Params& p) override {
    if (name == "EnterFrame") {
      calls.push_back(scene().frameCount());
      lastPara = p;
      return true;
    }
    return BaseSprite::Answer(name, p);
  }
};

class SpriteTest : public GameTest {};

TEST_F(SpriteTest, ThrottledCallbackRunsOnEverySecondFrameAfterItsAnchor) {
  auto& t = scene.createObject("t").addComponent<Ticker>();
  t.onEnterFrame("EnterFrame", nullptr);
  frames(9);
  // The first step (frame 1) anchors; the first call comes two frames later, then every second.
  EXPECT_EQ(t.calls, (std::vector<uint64_t>{3, 5, 7, 9}));
}

TEST_F(SpriteTest, CallbackGoesToTheTargetNamedInItsTable) {
  auto& owner = scene.createObject("owner").addComponent<Ticker>();
  auto& other = scene.createObject("other").addComponent<Ticker>();
  engine::Params para = engine::makeParams({{"target", other.gameObject()}});
  owner.onEnterFrame("EnterFrame", para);
  // Frames 3 and 5 are due within these steps; the owner schedules them, but the calls must land
  // on the named target.
  frames(5);
  EXPECT_TRUE(owner.calls.empty());
  ASSERT_FALSE(other.calls.empty());
  EXPECT_EQ(other.lastPara, para) << "the very same table";
}

// World x is (x - 240) / 100 and world y is (400 - y) / 100, so design (0, 0) lands at (-2.4, 4)
// and (240, 400) at the origin. Rotation changes sign.
TEST_F(SpriteTest, DesignPositionAndRotationMapToWorld) {
  auto& s = scene.createObject("s").addComponent<Sprite>();
  s.x(0);
  s.y(0);
  EXPECT_FLOAT_EQ(s.gameObject().position().x, -2.4f);
  EXPECT_FLOAT_EQ(s.gameObject().position().y, 4);
  s.x(240);
  s.y(400);
  EXPECT_FLOAT_EQ(s.gameObject().position().x, 0);
  EXPECT_FLOAT_EQ(s.gameObject().position().y, 0);
  s.rotation(30);
  EXPECT_FLOAT_EQ(s.gameObject().rotation(), -30);
  engine::log::setDebug(true);
  // A NaN must not reach the game object: the previous -30 stays and a message is logged.
  s.rotation(std::nanf(""));
  EXPECT_FLOAT_EQ(s.gameObject().rotation(), -30);
  EXPECT_TRUE(logged("is Nan============nan"));
  s.X(10);
  EXPECT_FLOAT_EQ(s.gameObject().position().x, 0) << "X writes the field only";
}

TEST_F(SpriteTest, AlphaWhitensEveryRendererBelow) {
  engine::GameObject parent = scene.createObject("p");
  auto& s = parent.addComponent<Sprite>();
  engine::GameObject child = scene.createObject("c", parent);
  auto& r = child.addComponent<engine::Renderer>();
  r.material().color = {1, 0, 0, 1};
  engine::Material green;
  green.color = {0, 1, 0, 1};
  r.materials.push_back(green);
  engine::GameObject grandchild = scene.createObject("g", child);
  auto& r2 = grandchild.addComponent<engine::Renderer>();
  // The red tint is replaced by white, not just given a new alpha, and the call reaches both the
  // child and the grandchild.
  s.alpha(0.5f);
  EXPECT_EQ(r.material().color, (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(r.materials[1].color, (engine::Color{0, 1, 0, 1})) << "only the first material";
  EXPECT_EQ(r2.material().color, (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(SpriteTest, VisibilityFadesAndTogglesThePressArea) {
  engine::GameObject o = scene.createObject("o");
  auto& s = o.addComponent<Sprite>();
  auto& area = o.addComponent<engine::Collider2D>();
  s.visible(false);
  EXPECT_FALSE(area.enabled());
  area.setEnabled(true);
  s.visible(false);  // already hidden: nothing at all happens
  EXPECT_TRUE(area.enabled());
  s.visible(true);
  EXPECT_FLOAT_EQ(s.alpha(), 1);
  area.setEnabled(false);
  s.visible(true);  // opaque already, yet the area comes back
  EXPECT_TRUE(area.enabled());
}

TEST_F(SpriteTest, DisposeStopsTheCallbackBeforeTheObjectGoes) {
  auto& t = scene.createObject("t").addComponent<Ticker>();
  engine::Ref<Ticker> ref(&t);
  t.onEnterFrame("EnterFrame", nullptr);
  frames(4);
  const size_t before = t.calls.size();
  t.DalayTime = 0;
  // With DalayTime 0 the object survives until the next step, so t may still be read here; after
  // that step only ref can tell.
  t.Dispose();
  EXPECT_FALSE(t.isRunning());
  EXPECT_EQ(t.calls.size(), before);
  frames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::test
