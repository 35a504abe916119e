// Cost of one frame: 1,000 sprites with throttled per-frame callbacks and 50 running tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "bench/counting_target.h"
#include "engine/tween/tween.h"
#include "game/display/Sprite.h"

namespace {

// Drifts a little on every callback, as an idle decoration does.
class Drifter : public game::BaseSprite {
 public:
  bool Answer(std::string_view name, const engine::Params& p) override {
    // The table is static, so all Drifters share it, and the handler gets its object as an
    // argument.
    static const engine::MessageTable<Drifter> table{
        {"Drift", [](Drifter& d, const engine::Params&) { d.x(d.x() + 0.01f); }},
    };
    // Names not handled here go on to the base class, which keeps its own messages working.
    return table.call(*this, name, p) || BaseSprite::Answer(name, p);
  }
};

struct Fixture {
  explicit Fixture(bool withTarget) {
    scene.setScreenSize(480, 800);
    engine::GameObject cam = scene.createObject("camera");
    cam.setPosition({0, 0, -10});
    cam.addComponent<engine::Camera>();
    engine::GameObject layer = scene.createObject("layer");
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject o = scene.createObject("s" + std::to_string(i), layer);
      auto& r = o.addComponent<engine::Renderer>();
      r.sprite = {"balls.png", 0, 0, 36, 36, {0.5f, 0.5f}};
      // Cycling through seven orders makes draw order differ from creation order, so the sort has
      // real work.
      r.orderInLayer = i % 7;
      auto& s = o.addComponent<Drifter>();
      s.x(static_cast<float>(i % 480));
      s.y(static_cast<float>(i % 800));
      s.onEnterFrame("Drift", nullptr);
    }
    for (int i = 0; i < 50; ++i) {
      engine::TweenOptions o;
      // The huge duration keeps the tweens from finishing while frames are being measured.
      o.time = 1e6f;
      // Picks children 0, 20, 40 up to 980, so each tween moves a different sprite.
      scene.tweens().moveTo(layer.child(static_cast<size_t>(i * 20)), {1, 1, 0}, o);
    }
    if (withTarget) scene.setRenderTarget(&target);
    // One step before timing keeps first-frame work out of the measured loop.
    scene.step();
  }
  // Declared before the scene, so it is destroyed after the scene that was given its address.
  bench::CountingTarget target;
  engine::Scene scene;
};

void BM_FrameNoneBackEnd(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  for (auto _ : state) f.scene.step();
  state.SetLabel(state.range(0) ? "collect+sort for drawing" : "no drawing");
}
BENCHMARK(BM_FrameNoneBackEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
