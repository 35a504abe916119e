#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/AdapteInterface.h"

namespace engine {
class Picture;
}

namespace game {

// What a screen wider or taller than a page's picture shows beyond it: the picture carried on out
// of focus. Its soft copy (<picture>_soft.png, made by the art generator: an eighth of its size,
// blurred) is laid beside it mirrored, so the colours run on across every seam, as far as the
// screen reaches, dimmed and darkening towards the screen's sides; the picture's own edge
// darkens into it. On the picture's object; the picture stands, unscaled, at or near its
// parent's centre.
class ArtBands : public AdapteInterface {
 public:
  std::string_view className() const override { return "ArtBands"; }

  // Adds the bands to a picture object made from a packaged picture; nothing when the generator
  // made no soft copy of it.
  static void Add(engine::GameObject art);
  static std::string SoftCopyOf(const std::string& picture);

  void onStart() override { Refit(); }
  void Refit() override;

 private:
  engine::GameObject Tile(size_t index);
  // The soft copy beside its mirror images, left to right and top to bottom, so that copies
  // are drawn unflipped (which a software renderer does much faster).
  std::shared_ptr<const engine::Picture> mirrors_;
  std::vector<engine::GameObject> tiles_;  // laid so far, shown or hidden as the screen needs
  engine::GameObject leftEdge_, rightEdge_, leftFade_, rightFade_;
};

}  // namespace game
