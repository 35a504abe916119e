#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/AdapteInterface.h"

namespace engine {
class Picture;
}

namespace game {

// A page's picture reaching to every edge of the screen. The art generator makes it in three
// parts (assets/gen/page_art.h): the picture itself, the part every screen shows; its wide part
// (<picture>_wide.png), the whole at half size, laid under it enlarged for screens from 0.45 to
// 0.75 width to height; and its soft copy (<picture>_soft.png), an eighth of the size and
// blurred, laid beyond that, mirrored so the colours run on across every seam, dimmed and
// darkening towards the screen's sides. On the picture's object; the picture stands, unscaled,
// at or near its parent's centre.
class ArtBands : public AdapteInterface {
 public:
  std::string_view className() const override { return "ArtBands"; }

  // Adds the bands to a picture object made from a packaged picture; nothing when the generator
  // made no soft copy of it. The parts are those of `whole`, the object's own picture when empty
  // (a scene's ring takes its scene's).
  static void Add(engine::GameObject art, const std::string& whole = {});
  static std::string WidePartOf(const std::string& picture);
  static std::string SoftCopyOf(const std::string& picture);

  void onStart() override { Refit(); }
  void Refit() override;

 private:
  engine::GameObject Tile(size_t index);
  // The soft copy beside its mirror images, left to right and top to bottom, so that copies
  // are drawn unflipped (which a software renderer does much faster).
  std::shared_ptr<const engine::Picture> mirrors_;
  std::vector<engine::GameObject> tiles_;  // laid so far, shown or hidden as the screen needs
  engine::GameObject wide_, leftEdge_, rightEdge_, leftFade_, rightFade_;
};

}  // namespace game
