#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/render/components.h"

namespace engine {

// One textured quad ready for the back end, in window pixels.
struct DrawItem {
  std::string texture;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // negative srcW means "whole texture"
  float dstX = 0, dstY = 0, dstW = 0, dstH = 0;  // rectangle before rotation
  float pivotX = 0, pivotY = 0;                  // rotation centre, relative to dst origin
  float angle = 0;                               // degrees, clockwise on screen
  bool flipX = false, flipY = false;
  bool smooth = false;                           // filtered when scaled, not nearest pixel
  Color color;
};

// Draws sorted quads: an SDL window, an offscreen surface, or nothing.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Clears the whole target.
  virtual void begin(Color clear) = 0;
  // Keeps the frame's drawing inside a rectangle of pixels; the rest keeps the clear colour.
  virtual void clip(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  virtual void draw(const DrawItem& item) = 0;
  virtual void end() = 0;
  // False where drawn items go nowhere: the scene then builds no draw list at all.
  virtual bool showsItems() const { return true; }
  // Size of a texture in pixels; false if it cannot be loaded.
  virtual bool textureSize(const std::string& texture, int& w, int& h) = 0;
  // Writes the last finished frame as PNG; false where nothing is drawn.
  virtual bool saveScreenshot(const std::string& path) = 0;
};

// Draws nothing; for fast headless runs and benchmarks.
class NullRenderTarget final : public RenderTarget {
 public:
  NullRenderTarget(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void begin(Color) override {}
  void draw(const DrawItem&) override {}
  void end() override {}
  bool showsItems() const override { return false; }
  bool textureSize(const std::string&, int& w, int& h) override { w = h = 0; return false; }
  bool saveScreenshot(const std::string&) override { return false; }

 private:
  int w_, h_;
};

}  // namespace engine
