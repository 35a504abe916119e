#pragma once
#include <memory>
#include <string>

#include "engine/platform/image.h"
#include "engine/render/components.h"

namespace engine {

// A frame showing the whole picture `name` (a resource), sized from its PNG header; an invalid
// frame (and one log line) when the picture is missing.
SpriteFrame pictureFrame(const std::string& name, Vec2 pivot = {0.5f, 0.5f});

// A picture made at run time (downloaded, read from a cache), drawn by sprites like a packaged
// one under its own texture name. It stays drawable while a handle to it lives; a renderer that
// shows it holds one (Renderer::picture).
class Picture {
 public:
  struct Key;  // pictures are made by the functions below
  Picture(const Key&, Image image);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // None when the bytes are not a PNG.
  static std::shared_ptr<const Picture> fromPng(const std::string& bytes);
  static std::shared_ptr<const Picture> fromImage(Image image);

  const std::string& texture() const { return texture_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  // A region in pixels from the top left; the whole picture when w or h is 0.
  SpriteFrame frame(Vec2 pivot = {0.5f, 0.5f}, int x = 0, int y = 0, int w = 0, int h = 0) const;

 private:
  std::string texture_;
  Image image_;
};

// The pixels of a live picture made at run time, by texture name; none for any other name.
const Image* runtimePicture(const std::string& texture);

}  // namespace engine
