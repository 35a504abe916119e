#pragma once
// Small helpers shared by the engine tests: a component that writes its hooks into a log, a
// clock that reports its advance, and a render target that records what it was asked to draw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/render_target.h"

namespace engine::test {

// Declare a Log before the Scene that writes into it: the scene's end still calls hooks.
using Log = std::vector<std::string>;

// Writes "<tag>:<hook>" for every hook into a shared log.
class Recorder : public Component {
 public:
  Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::string_view className() const override { return "Recorder"; }
  void onStart() override { put("start"); }
  void onEnable() override { put("enable"); }
  void onDisable() override { put("disable"); }
  void onDestroy() override { put("destroy"); }
  void onUpdate() override { put("update"); }
  void onLateUpdate() override { put("late"); }
  void onPointerDown(const PointerEvent&) override { put("down"); }
  void onPointerDrag(const PointerEvent&) override { put("drag"); }
  void onPointerUp(const PointerEvent&) override { put("up"); }
  bool Answer(std::string_view name, const Params&) override {
    put(std::string(name));
    return true;
  }

  void put(const std::string& what) { log_->push_back(tag_ + ":" + what); }

 private:
  Log* log_;
  std::string tag_;
};

// Fixed-step clock that also notes when the frame advances it.
class LoggingClock final : public Clock {
 public:
  explicit LoggingClock(Log* log) : log_(log) {}
  void advance() override {
    inner_.advance();
    log_->push_back("clock");
  }
  double now() const override { return inner_.now(); }

 private:
  Log* log_;
  FixedClock inner_;
};

class SpyTarget final : public RenderTarget {
 public:
  explicit SpyTarget(Log* log = nullptr, int w = 480, int h = 800) : log_(log), w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void begin(Color) override {
    items.clear();
    if (log_) log_->push_back("draw");
  }
  void clip(int x, int y, int w, int h) override { clipped = {x, y, w, h}; }
  void draw(const DrawItem& item) override { items.push_back(item); }
  void end() override {}
  bool textureSize(const std::string&, int& w, int& h) override {
    w = h = 0;
    return false;
  }
  bool saveScreenshot(const std::string&) override { return false; }
  std::vector<DrawItem> items;
  std::array<int, 4> clipped{};

 private:
  Log* log_;
  int w_, h_;
};

// The game's camera: 480 x 800 window, half-height 4, aspect 0.6, so one pixel is 0.01 world
// units and window (240, 400) is the world origin.
inline Camera& addDesignCamera(Scene& scene) {
  scene.setScreenSize(480, 800);
  Camera& cam = scene.createObject("Camera").addComponent<Camera>();
  cam.orthographicSize = 4;
  cam.aspect = 0.6f;
  return cam;
}

inline void stepFrames(Scene& scene, int n) {
  for (int i = 0; i < n; ++i) scene.step();
}

inline void expectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace engine::test
