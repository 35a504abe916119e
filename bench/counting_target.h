#pragma once
#include <string>

#include "engine/render/render_target.h"

namespace bench {

// Takes every item and draws none: the cost of collecting and sorting a frame's draw list.
class CountingTarget final : public engine::RenderTarget {
 public:
  int width() const override { return 480; }
  int height() const override { return 800; }
  void begin(engine::Color) override {}
  void draw(const engine::DrawItem&) override { ++drawn; }
  void end() override {}
  bool textureSize(const std::string&, int& w, int& h) override {
    w = h = 0;
    return false;
  }
  bool saveScreenshot(const std::string&) override { return false; }
  long drawn = 0;
};

}  // namespace bench
