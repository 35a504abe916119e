// Tweens over fixed-step time.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "engine_test_support.h"

namespace engine::test {
namespace {

// Checks tweens that run on the scene's fixed steps, 60 to the second: moves, scales, fades,
// shakes, paths, delays, calls by name and early ends. The fixture puts the tweened object under a
// moved and scaled parent, so that world and local values differ, and a recorder on it writes to
// the shared log. Tests then step the scene to a chosen frame and compare values or the filtered
// log. Where no curve is given the default one applies, which is almost done at half time; this
// linear one makes values proportional to time.
float linear(float a, float b, float t) { return a + (b - a) * t; }

// Default curve at half time: 1 - 2^-5.
constexpr float kHalfway = 0.96875f;

struct Fixture {
  // Declared before the scene and so destroyed after it: the recorder holds the log's address and
  // must not outlive it.
  Log log;
  Scene scene;
  GameObject parent = scene.createObject("parent");
  GameObject obj = scene.createObject("obj", parent);
  Recorder& rec = obj.addComponent<Recorder>(&log, "obj");
  TweenSystem& tweens = scene.tweens();
  Fixture() {
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    obj.setLocalPosition({1, 1, 0});  // world (12, 2)
  }
  // Only what was called by name (capitalised), not the hooks.
  Log calls() const {
    Log out;
    for (const std::string& s : log) {
      // The character after the colon decides: "obj:Done" is kept, "obj:destroy" is not. Without a
      // colon, npos + 1 wraps to 0 and the first character is judged. The cast is needed because
      // isupper is undefined for negative char values.
      if (std::isupper(static_cast<unsigned char>(s[s.find(':') + 1]))) out.push_back(s);
    }
    return out;
  }
};

TEST(Tweens, MoveEasesOutAndLandsExactly) {
  struct Case {
    const char* what;
    Space space;
    // Axes outside this mask keep their value. The cases give such axes a target of 99, which
    // would show at once if it were used.
    uint8_t axes;
    Vec3 to;
    Vec3 halfway;  // read in the same space
    Vec3 end;
  };
  const float h = kHalfway;
  const std::vector<Case> cases = {
      {"world, all axes",
       Space::World,
       AxisAll,
       {22, -8, 4},
       {12 + 10 * h, 2 - 10 * h, 4 * h},
       {22, -8, 4}},
      {"local, all axes", Space::Local, AxisAll, {3, 5, 0}, {1 + 2 * h, 1 + 4 * h, 0}, {3, 5, 0}},
      {"world, x only", Space::World, AxisX, {20, 99, 99}, {12 + 8 * h, 2, 0}, {20, 2, 0}},
      {"local, y only", Space::Local, AxisY, {99, -3, 99}, {1, 1 - 4 * h, 0}, {1, -3, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fixture f;
    auto read = [&] { return k.space == Space::World ? f.obj.position() : f.obj.localPosition(); };
    f.tweens.moveTo(f.obj, k.to, {}, k.space, k.axes);
    stepFrames(f.scene, 30);
    expectNear(read(), k.halfway, 1e-3f);
    stepFrames(f.scene, 30);
    // Compared exactly, unlike the halfway value: the last step has to land on the target itself,
    // with no rounding left over.
    EXPECT_EQ(read(), k.end);
    EXPECT_EQ(f.tweens.size(), 0u);
  }
}

TEST(Tweens, CompletesAfterExactlyItsTimeWhateverTheStartFrame) {
  for (int startFrame : {0, 1, 2, 5, 9, 13, 17}) {
    SCOPED_TRACE(startFrame);
    Fixture f;
    stepFrames(f.scene, startFrame);
    // Delay and time make 90 frames together, so 89 steps must stay silent and the next one
    // completes, from whichever frame it starts.
    f.tweens.moveTo(f.obj, {0, 0, 0},
                    {.time = 1, .delay = 0.5f, .onComplete = TweenCall{"Done", {}, nullptr}});
    stepFrames(f.scene, 89);
    EXPECT_TRUE(f.calls().empty());
    f.scene.step();
    EXPECT_EQ(f.calls(), (Log{"obj:Done"}));
  }
}

TEST(Tweens, DelayHoldsAndStartValuesAreReadWhenItEnds) {
  Fixture f;
  f.tweens.moveTo(f.obj, {3, 1, 0}, {.time = 0.5f, .delay = 0.5f, .ease = linear}, Space::Local);
  stepFrames(f.scene, 15);
  f.obj.setLocalPosition({2, 1, 0});  // moved by someone else during the delay
  stepFrames(f.scene, 15);
  // The tween writes nothing during its delay, so the move made from outside stands.
  expectNear(f.obj.localPosition(), {2, 1, 0});
  stepFrames(f.scene, 15);
  // Halfway from 2 to 3 is 2.5. Had the start been read when the tween was made, it would be
  // halfway from 1 to 3, which is 2.
  expectNear(f.obj.localPosition(), {2.5f, 1, 0});
  stepFrames(f.scene, 15);
  EXPECT_EQ(f.obj.localPosition(), (Vec3{3, 1, 0}));
}

TEST(Tweens, StartAndCompleteAreCalledByNameWithParams) {
  Fixture f;
  GameObject listener = f.scene.createObject("listener");
  listener.addComponent<Recorder>(&f.log, "listener");
  Params p = makeParams({{"Id", int64_t{4}}});
  Params seen;
  class Grab : public Component {
   public:
    explicit Grab(Params* out) : out_(out) {}
    std::string_view className() const override { return "Grab"; }
    bool Answer(std::string_view name, const Params& q) override {
      if (name == "Finished") *out_ = q;
      // The listener also carries a Recorder, and both get "Finished": that one logs the name,
      // this one keeps the params.
      return name == "Finished";
    }
    Params* out_;
  };
  listener.addComponent<Grab>(&seen);
  // A call with an empty target goes to the tweened object, hence "obj:Began"; the completion
  // names the listener instead.
  f.tweens.scaleTo(f.obj, {2, 2, 2},
                   {.time = 0.25f,
                    .delay = 0.1f,
                    .onStart = TweenCall{"Began", {}, nullptr},
                    .onComplete = TweenCall{"Finished", listener, p}});
  stepFrames(f.scene, 5);
  EXPECT_TRUE(f.calls().empty());
  f.scene.step();  // the delay ends
  EXPECT_EQ(f.calls(), (Log{"obj:Began"}));
  // 0.25 s is 15 frames, counted from the end of the delay.
  stepFrames(f.scene, 15);
  EXPECT_EQ(f.calls(), (Log{"obj:Began", "listener:Finished"}));
  EXPECT_EQ(seen, p);  // the very table, not a copy
  EXPECT_EQ(f.obj.localScale(), (Vec3{2, 2, 2}));
}

TEST(Tweens, CompletionForAGoneTargetIsNotRedirected) {
  Fixture f;
  GameObject listener = f.scene.createObject("listener");
  listener.addComponent<Recorder>(&f.log, "listener");
  f.tweens.moveTo(f.obj, {0, 0, 0},
                  {.time = 0.5f, .onComplete = TweenCall{"Finished", listener, nullptr}});
  // Only the listener goes. The move still has to finish, but its completion must not fall back to
  // the tweened object, as it does when no target was set.
  listener.destroy();
  stepFrames(f.scene, 40);
  EXPECT_EQ(f.obj.position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(f.calls().empty());
}

TEST(Tweens, ScaleFromJumpsThenReturns) {
  Fixture f;
  f.obj.setLocalScale({1.5f, 1.5f, 1});
  f.tweens.scaleFrom(f.obj, {0, 0, 0}, {.time = 0.5f});
  // The starting scale is written at once, before any step, and the scale found on the object
  // becomes the end value.
  EXPECT_EQ(f.obj.localScale(), (Vec3{0, 0, 0}));
  stepFrames(f.scene, 15);
  expectNear(f.obj.localScale(), {1.5f * kHalfway, 1.5f * kHalfway, kHalfway}, 1e-3f);
  stepFrames(f.scene, 15);
  EXPECT_EQ(f.obj.localScale(), (Vec3{1.5f, 1.5f, 1}));
}

TEST(Tweens, FadeReachesEveryRendererOfTheSubtree) {
  Fixture f;
  Renderer& top = f.parent.addComponent<Renderer>();
  Renderer& mid = f.obj.addComponent<Renderer>();
  Renderer& deep = f.scene.createObject("deep", f.obj).addComponent<Renderer>();
  GameObject outside = f.scene.createObject("outside");
  Renderer& other = outside.addComponent<Renderer>();
  f.tweens.fadeTo(f.parent, 0, {.time = 0.5f, .ease = linear});
  stepFrames(f.scene, 15);
  // The fade was started on the parent alone, yet renderers one and two levels below follow it.
  // Linear from 1 to 0, alpha is 0.5 after 15 of 30 frames.
  for (Renderer* r : {&top, &mid, &deep}) EXPECT_NEAR(r->material().color.a, 0.5f, 1e-3f);
  stepFrames(f.scene, 15);
  for (Renderer* r : {&top, &mid, &deep}) EXPECT_EQ(r->material().color.a, 0.0f);
  EXPECT_EQ(other.material().color.a, 1.0f);
}

TEST(Tweens, ShakeWandersAndEndsWhereItBegan) {
  Fixture f;
  const Vec3 pos = f.obj.localPosition();
  f.obj.setLocalScale({1, 1, 1});
  f.tweens.shakePosition(f.obj, {0.2f, 0.2f, 0}, {.time = 0.5f});
  f.tweens.shakeScale(f.obj, {0.1f, 0.1f, 0}, {.time = 0.5f});
  bool moved = false;
  // Stops one frame short of the 30 that the shakes last, because the bounds apply while they run
  // and the last step has to restore the exact values.
  for (int i = 0; i < 29; ++i) {
    f.scene.step();
    const Vec3 p = f.obj.localPosition(), s = f.obj.localScale();
    // One frame away from the start is enough, so a frame whose offset happens to be zero does no
    // harm.
    moved = moved || !(p == pos);
    EXPECT_LE(std::fabs(p.x - pos.x), 0.2f);
    EXPECT_LE(std::fabs(p.y - pos.y), 0.2f);
    EXPECT_LE(std::fabs(s.x - 1), 0.1f);
  }
  EXPECT_TRUE(moved);
  f.scene.step();
  EXPECT_EQ(f.obj.localPosition(), pos);
  EXPECT_EQ(f.obj.localScale(), (Vec3{1, 1, 1}));
}

TEST(Tweens, PathTakesLengthOverSpeed) {
  Fixture f;
  // Without a parent, world and local positions are the same, so the path's corners can be read
  // directly.
  f.obj.setParent({});
  f.obj.setLocalPosition({0, 0, 0});
  // Legs of 3, 4 and 5 units at 6 units a second: 2 s.
  f.tweens.movePath(f.obj, {{3, 0, 0}, {3, 4, 0}, {0, 0, 0}}, 6,
                    {.ease = linear, .onComplete = TweenCall{"Arrived", {}, nullptr}});
  stepFrames(f.scene, 30);  // 3 units along: the first corner
  expectNear(f.obj.position(), {3, 0, 0}, 1e-3f);
  stepFrames(f.scene, 30);  // 6 units: 3 up the second leg
  expectNear(f.obj.position(), {3, 3, 0}, 1e-3f);
  stepFrames(f.scene, 30);  // 9 units: 2 back along the last
  // The last leg runs 5 units from (3, 4) to the origin. Two fifths of it take off (1.2, 1.6),
  // which leaves (1.8, 2.4).
  expectNear(f.obj.position(), {1.8f, 2.4f, 0}, 1e-3f);
  // This makes 119 of the 120 frames.
  stepFrames(f.scene, 29);
  EXPECT_TRUE(f.calls().empty());
  f.scene.step();
  EXPECT_EQ(f.obj.position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(f.calls(), (Log{"obj:Arrived"}));
}

TEST(Tweens, DestroyedObjectEndsTheTweenWithoutCompletion) {
  // Destroyed mid-way, or just before the frame it would complete on.
  for (int destroyAt : {10, 29}) {
    SCOPED_TRACE(destroyAt);
    Fixture f;
    f.parent.addComponent<Recorder>(&f.log, "parent");
    f.tweens.moveTo(f.obj, {0, 0, 0}, {.time = 0.5f, .onComplete = TweenCall{"Done", {}, nullptr}});
    // This completion is aimed at the parent, which stays alive, so silence shows that the tween
    // itself ended and not merely that its listener was gone.
    f.tweens.fadeTo(f.obj, 0, {.time = 0.5f, .onComplete = TweenCall{"Done", f.parent, nullptr}});
    stepFrames(f.scene, destroyAt);
    f.obj.destroy();
    stepFrames(f.scene, 40);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.tweens.size(), 0u);
  }
}

TEST(Tweens, StopEndsAllTweensOfTheObject) {
  Fixture f;
  // With no time given a tween lasts one second, so both are still under way after the 10 steps
  // below.
  f.tweens.moveTo(f.obj, {0, 0, 0}, {.onComplete = TweenCall{"Done", {}, nullptr}});
  f.tweens.scaleTo(f.obj, {3, 3, 3});
  EXPECT_EQ(f.tweens.count(f.obj), 2);
  stepFrames(f.scene, 10);
  const Vec3 held = f.obj.position();
  f.tweens.stop(f.obj);
  EXPECT_EQ(f.tweens.count(f.obj), 0);
  // Runs past the 60 frames the tweens would have needed, so a late landing or completion would
  // show.
  stepFrames(f.scene, 70);
  // Stopping leaves the object where it was, neither at the target nor back at the start.
  EXPECT_EQ(f.obj.position(), held);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace engine::test
