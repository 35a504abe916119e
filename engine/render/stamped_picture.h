#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pictures.h"

namespace engine {

// One print of a picture: centred at `centre` and scaled to `size`, in pixels of the canvas,
// its colour multiplied by `tint`.
struct Stamp {
  Vec2 centre;
  Vec2 size;
  Color tint;
};

// A picture drawn once instead of every frame: w x h pixels of the opaque colour `ground` with
// the packaged picture `name` printed over it at every stamp, in order, blended by its alpha.
// None (and a log line) when that picture cannot be read.
std::shared_ptr<const Picture> stampedPicture(int w, int h, Color ground, const std::string& name,
                                              const std::vector<Stamp>& stamps);

}  // namespace engine
