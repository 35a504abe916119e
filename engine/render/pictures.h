#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/platform/image.h"
#include "engine/platform/picture_decoder.h"
#include "engine/render/components.h"

namespace engine {

// A frame showing the whole picture `name` (a resource), sized from its PNG header; an invalid
// frame (and one log line) when the picture is missing. The drawing back end hears of the
// picture then, to have it decoded before it is first drawn.
SpriteFrame pictureFrame(const std::string& name, Vec2 pivot = {0.5f, 0.5f});

// What a drawing back end makes of a run-time picture's pixels before it first draws them (its
// own format, looked over), so that the frame showing the picture only uploads it.
class PreparedPixels {
 public:
  virtual ~PreparedPixels() = default;
};
// Called on a worker, with pixels nobody else touches meanwhile.
using PixelPreparation = std::function<std::unique_ptr<PreparedPixels>(const Image&)>;

// A back end that draws pictures: told of each packaged picture as soon as a frame of it is made.
class PictureWarmer {
 public:
  virtual ~PictureWarmer() = default;
  virtual void warm(const std::string& name) = 0;
  // The work a worker that decoded a run-time picture goes on to do for this back end; none
  // where it has nothing to do ahead.
  virtual PixelPreparation preparation() const { return nullptr; }
  // The run-time picture `texture` was made of the pixels `prepared` was made from.
  virtual void adopt(const std::string& /*texture*/, std::unique_ptr<PreparedPixels> /*prepared*/) {}
};
// Has a packaged picture decoded ahead, before any frame of it is made: for pictures known to
// be shown soon. Nothing where no back end decodes ahead.
void warmPicture(const std::string& name);
// The one that hears of them from now on; null for none.
void setPictureWarmer(PictureWarmer* warmer);
PictureWarmer* pictureWarmer();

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

// PNG bytes being decoded on a worker, for a picture that the main thread makes of them. The
// worker also does what the drawing back end would do to the pixels on their first draw.
class PendingPicture {
 public:
  explicit PendingPicture(std::shared_ptr<const std::string> bytes);
  // Whether take() would return at once.
  bool ready() const;
  // The picture, or none (and a log line) when the bytes are not a PNG; waits for the worker if
  // it is still at it. Once only.
  std::shared_ptr<const Picture> take();

 private:
  struct Work {
    DecodedPicture decoded;
    Image image;
    std::unique_ptr<PreparedPixels> prepared;
  };
  std::future<Work> work_;
};

// The pixels of a live picture made at run time, by texture name; none for any other name.
const Image* runtimePicture(const std::string& texture);

}  // namespace engine
