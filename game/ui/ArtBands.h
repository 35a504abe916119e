#pragma once
#include <string>

#include "game/ui/AdapteInterface.h"

namespace game {

// What a screen wider or taller than a page's picture shows beyond it: the picture's soft copy
// (<picture>_soft.png, made by the art generator: an eighth of its size, blurred), enlarged to
// reach past the screen's edges and dimmed, with the picture's own edge darkening into it. On the
// picture's object; the picture stands, unscaled, at or near its parent's centre.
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
  engine::GameObject soft_, leftShade_, rightShade_;
};

}  // namespace game
