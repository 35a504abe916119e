// What reaches the render target, where, and in what order.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine_test_support.h"

namespace engine::test {
namespace {

struct Fixture {
  Scene scene;
  SpyTarget target;
  Fixture() {
    addDesignCamera(scene);
    scene.setSortingLayers({"Back", "Default", "UI"});
    scene.setRenderTarget(&target);
  }
  // A 100 x 100 pixel sprite (one world unit) named after its texture.
  Renderer& sprite(const char* texture, Vec3 at = {}, GameObject parent = {}) {
    GameObject o = scene.createObject(texture, parent);
    o.setPosition(at);
    Renderer& r = o.addComponent<Renderer>();
    r.sprite = {texture, 0, 0, 100, 100, {0.5f, 0.5f}};
    return r;
  }
  std::vector<std::string> drawn() {
    scene.step();
    std::vector<std::string> out;
    for (const DrawItem& i : target.items) out.push_back(i.texture);
    return out;
  }
};

TEST(Draw, SortsByLayerThenOrderThenDepthThenTree) {
  Fixture f;
  f.sprite("ui").sortingLayer = "UI";
  f.sprite("back").sortingLayer = "Back";
  f.sprite("order2").orderInLayer = 2;
  f.sprite("near", {0, 0, -1});
  f.sprite("far", {0, 0, 1});
  f.sprite("treeFirst");
  Renderer& parent = f.sprite("treeParent");
  f.sprite("treeChild", {}, parent.gameObject());
  f.sprite("unknownLayer").sortingLayer = "Nowhere";  // sorts as the first layer
  EXPECT_EQ(f.drawn(),
            (std::vector<std::string>{"back", "unknownLayer", "far", "treeFirst", "treeParent",
                                      "treeChild", "near", "order2", "ui"}));
}

TEST(Draw, HiddenThingsAreNotSubmitted) {
  Fixture f;
  f.sprite("shown");
  f.sprite("clear").material().color.a = 0;
  f.sprite("disabled").setEnabled(false);
  f.sprite("inactive").gameObject().setActive(false);
  f.sprite("offscreen", {10, 0, 0});
  f.sprite("empty").sprite = {};
  EXPECT_EQ(f.drawn(), (std::vector<std::string>{"shown"}));
}

TEST(Draw, SpritePlacementThroughTheDesignCamera) {
  Fixture f;
  Renderer& r = f.sprite("s", {1, -0.5f, 0});
  r.sprite.pivot = {0, 1};  // bottom left corner stands at the position
  r.gameObject().setLocalScale({2, 1, 1});
  r.gameObject().setRotation(30);
  f.scene.step();
  ASSERT_EQ(f.target.items.size(), 1u);
  const DrawItem& i = f.target.items[0];
  EXPECT_FLOAT_EQ(i.dstW, 200);
  EXPECT_FLOAT_EQ(i.dstH, 100);
  // World (1, -0.5) is window (340, 450); the pivot sits there.
  EXPECT_FLOAT_EQ(i.dstX + i.pivotX, 340);
  EXPECT_FLOAT_EQ(i.dstY + i.pivotY, 450);
  EXPECT_FLOAT_EQ(i.pivotX, 0);
  EXPECT_FLOAT_EQ(i.pivotY, 100);
  EXPECT_FLOAT_EQ(i.angle, -30);  // counter-clockwise in the world is clockwise negative on screen
}

// The design camera maps 100 pixels to a world unit only to within rounding (99.99999), so
// whole-pixel quads arrive a hair off; they go out whole, and a real fraction stays.
TEST(Draw, QuadsWithinRoundingOfWholePixelsAreWhole) {
  struct Case {
    int w;
    Vec3 at;
    float scale;
    float dstX, dstY, dstW;
  };
  const Case cases[] = {{485, {0, 0, 0}, 1, -2.5f, 350, 485},  // the level scene: 484.99994 wide
                        {479, {0.005f, 0, 0}, 1, 1, 350, 479},
                        {36, {1.18f, 0, 0}, 1, 340, 350, 36},
                        {101, {0, 0, 0}, 0.5f, 214.75f, 375, 50.5f}};  // half pixels stay halves
  for (const Case& c : cases) {
    Fixture f;
    Renderer& r = f.sprite("s", c.at);
    r.sprite.w = c.w;
    r.gameObject().setLocalScale({c.scale, c.scale, 1});
    f.scene.step();
    ASSERT_EQ(f.target.items.size(), 1u);
    const DrawItem& i = f.target.items[0];
    // Whole values exactly; a fraction stays within rounding of itself.
    for (const auto& [got, want] : {std::pair{i.dstW, c.dstW}, {i.dstX, c.dstX}, {i.dstY, c.dstY}}) {
      if (std::round(want) == want) {
        EXPECT_EQ(got, want) << c.w;
      } else {
        EXPECT_NEAR(got, want, 1e-4) << c.w;
      }
    }
  }
}

TEST(Draw, CameraMapsScreenAndWorldBothWays) {
  Fixture f;
  Camera* cam = Camera::main(f.scene);
  ASSERT_NE(cam, nullptr);
  const std::pair<Vec2, Vec3> pairs[] = {{{240, 400}, {0, 0, 0}},
                                         {{0, 0}, {-2.4f, 4, 0}},
                                         {{480, 800}, {2.4f, -4, 0}},
                                         {{340, 300}, {1, 1, 0}}};
  for (const auto& [screen, world] : pairs) {
    expectNear(cam->screenToWorld(screen), world);
    const Vec2 back = cam->worldToScreen(world);
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
  }
}

// A screen of another shape than the camera's view gets bars; the view keeps square pixels and
// points map through it both ways.
TEST(Draw, ScreenOfAnotherShapeIsLetterboxedNotStretched) {
  struct Case {
    int w, h;
    Camera::Viewport view;
  };
  const Case cases[] = {{1000, 800, {260, 0, 480, 800}},   // wider: bars left and right
                        {480, 1000, {0, 100, 480, 800}},   // taller: bars above and below
                        {960, 1600, {0, 0, 960, 1600}},    // same shape: no bars
                        {801, 800, {160, 0, 480, 800}}};   // odd remainder: whole pixels
  for (const Case& c : cases) {
    Scene scene;
    Camera& cam = addDesignCamera(scene);
    scene.setScreenSize(c.w, c.h);
    SpyTarget target(nullptr, c.w, c.h);
    scene.setRenderTarget(&target);
    const Camera::Viewport v = cam.viewport(c.w, c.h);
    EXPECT_FLOAT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.w, c.view.w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.h, c.view.h) << c.w << "x" << c.h;
    // The view's corners are the world's corners, and a window point comes back where it was.
    expectNear(cam.screenToWorld({v.x, v.y}), {-2.4f, 4, 0});
    expectNear(cam.screenToWorld({v.x + v.w, v.y + v.h}), {2.4f, -4, 0});
    const Vec2 back = cam.worldToScreen(cam.screenToWorld({v.x + 37, v.y + 91}));
    EXPECT_NEAR(back.x, v.x + 37, 1e-3);
    EXPECT_NEAR(back.y, v.y + 91, 1e-3);
    // A one-unit square sprite stays square, at the view's centre.
    GameObject o = scene.createObject("s");
    o.addComponent<Renderer>().sprite = {"s", 0, 0, 100, 100, {0.5f, 0.5f}};
    scene.step();
    ASSERT_EQ(target.items.size(), 1u);
    const DrawItem& i = target.items[0];
    EXPECT_FLOAT_EQ(i.dstW, i.dstH);
    EXPECT_FLOAT_EQ(i.dstX + i.pivotX, v.x + v.w / 2);
    EXPECT_FLOAT_EQ(i.dstY + i.pivotY, v.y + v.h / 2);
    EXPECT_EQ(target.clipped, (std::array<int, 4>{static_cast<int>(v.x), static_cast<int>(v.y),
                                                   static_cast<int>(v.w), static_cast<int>(v.h)}));
  }
}

}  // namespace
}  // namespace engine::test
