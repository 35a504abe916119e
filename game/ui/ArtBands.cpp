#include "game/ui/ArtBands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/ui/ScreenAdaptation.h"

namespace game {

namespace {

// Its left half darkens towards the left, its right half towards the right, to 0.45 at the ends.
constexpr const char* kShade = "ui/edge_shade.png";
constexpr float kShadeDark = 0.45f;
constexpr float kDim = 0.7f;         // brightness of the soft copies
constexpr float kEdgeWidth = 0.4f;   // world units of the picture that darken to their brightness
constexpr float kFadeRun = 3;        // world units beyond it over which the sides darken, at the least
constexpr float kOverlap = 0.02f;    // the nearest copies run this far under the picture: no seam
constexpr float kWideScale = 2;      // the wide part is drawn at half size
// Drawing order below the picture's: the soft copies, the fade over them, the wide part.
constexpr int kTileBelow = 3, kFadeBelow = 2, kWideBelow = 1;

// The image beside its mirror images, in four quarters: top left mirrored both ways, top right
// mirrored top to bottom, bottom left mirrored left to right, bottom right as it is.
engine::Image withMirrors(const engine::Image& in) {
  engine::Image out;
  out.width = 2 * in.width;
  out.height = 2 * in.height;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    const int sy = y < in.height ? in.height - 1 - y : y - in.height;
    for (int x = 0; x < out.width; ++x) {
      const int sx = x < in.width ? in.width - 1 - x : x - in.width;
      std::memcpy(&out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4],
                  &in.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(in.width) + static_cast<size_t>(sx)) * 4], 4);
    }
  }
  return out;
}

engine::GameObject part(engine::GameObject art, const char* name, int below) {
  const engine::Renderer& like = *art.getComponent<engine::Renderer>();
  engine::GameObject o = art.scene()->createObject(name, art);
  auto& r = o.addComponent<engine::Renderer>();
  r.sortingLayer = like.sortingLayer;
  r.orderInLayer = like.orderInLayer - below;
  o.setActive(false);
  return o;
}

// The left or right half of the shade.
engine::GameObject shade(engine::GameObject art, const char* name, bool left, int below) {
  engine::GameObject o = part(art, name, below);
  auto& r = *o.getComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(kShade);
  r.sprite.w /= 2;
  if (!left) r.sprite.x = r.sprite.w;
  return o;
}

// Shows `o` stretched over the rectangle x0..x1, y0..y1 of its parent's space.
void cover(engine::GameObject o, float x0, float x1, float y0, float y1) {
  const auto* r = o.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  o.setActive(true);
  o.setLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  o.setLocalScale({(x1 - x0) * 100.0f / static_cast<float>(r->sprite.w), (y1 - y0) * 100.0f / static_cast<float>(r->sprite.h), 1});
}

std::string withSuffix(const std::string& picture, const char* suffix) {
  const size_t dot = picture.rfind(".png");
  return (dot == std::string::npos ? picture : picture.substr(0, dot)) + suffix;
}

std::optional<std::filesystem::path> packaged(const std::string& picture) {
  auto path = engine::files::resourcePath(picture);
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

}  // namespace

std::string ArtBands::WidePartOf(const std::string& picture) { return withSuffix(picture, "_wide.png"); }
std::string ArtBands::SoftCopyOf(const std::string& picture) { return withSuffix(picture, "_soft.png"); }

void ArtBands::Add(engine::GameObject art, const std::string& whole) {
  const auto* r = art.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  const std::string& picture = whole.empty() ? r->sprite.texture : whole;
  const auto path = packaged(SoftCopyOf(picture));
  const auto soft = path ? engine::loadPng(*path) : std::nullopt;
  if (!soft) return;
  auto& bands = art.addComponent<ArtBands>();
  bands.mirrors_ = engine::Picture::fromImage(withMirrors(*soft));
  const std::string widePart = WidePartOf(picture);
  if (packaged(widePart)) {
    bands.wide_ = part(art, "WidePart", kWideBelow);
    auto& w = *bands.wide_.getComponent<engine::Renderer>();
    w.sprite = engine::pictureFrame(widePart);
    w.smooth = true;
    bands.wide_.setLocalScale({kWideScale, kWideScale, 1});
  }
  bands.leftEdge_ = shade(art, "EdgeLeft", true, 0);
  bands.rightEdge_ = shade(art, "EdgeRight", false, 0);
  bands.leftFade_ = shade(art, "FadeLeft", true, kFadeBelow);
  bands.rightFade_ = shade(art, "FadeRight", false, kFadeBelow);
  // The picture's edge darkens only as far as the soft copies are dimmed.
  for (engine::GameObject o : {bands.leftEdge_, bands.rightEdge_}) {
    o.getComponent<engine::Renderer>()->material().color.a = (1 - kDim) / kShadeDark;
  }
}

engine::GameObject ArtBands::Tile(size_t index) {
  while (tiles_.size() <= index) {
    engine::GameObject o = part(gameObject(), "SoftCopy", kTileBelow);
    auto& r = *o.getComponent<engine::Renderer>();
    r.picture = mirrors_;
    r.smooth = true;
    r.material().color = {kDim, kDim, kDim, 1};
    tiles_.push_back(o);
  }
  return tiles_[index];
}

void ArtBands::Refit() {
  const engine::GameObject art = gameObject();
  const auto* r = art.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid() || !mirrors_) return;
  // The screen in the picture's own space: centred on its parent's x, at the camera's height.
  const engine::Vec3 at = art.localPosition();
  const float parentY = art.position().y - at.y;
  // The whole picture's extent: its wide part's, where it has one.
  const engine::SpriteFrame& whole = wide_ ? wide_.getComponent<engine::Renderer>()->sprite : r->sprite;
  const float scale = wide_ ? kWideScale : 1;
  const float w = static_cast<float>(whole.w) * scale / 100.0f, h = static_cast<float>(whole.h) * scale / 100.0f;
  const float left = -ScreenAdaptation::view_width / 2 - at.x, right = ScreenAdaptation::view_width / 2 - at.x;
  const float bottom = ScreenAdaptation::view_y - ScreenAdaptation::view_height / 2 - parentY - at.y;
  const float top = ScreenAdaptation::view_y + ScreenAdaptation::view_height / 2 - parentY - at.y;
  if (wide_) {
    // Drawn only where the screen reaches past the picture itself.
    const float mw = static_cast<float>(r->sprite.w) / 200.0f, mh = static_cast<float>(r->sprite.h) / 200.0f;
    wide_.setActive(left < -mw || right > mw || bottom < -mh || top > mh);
  }
  const int qw = mirrors_->width() / 2, qh = mirrors_->height() / 2;
  size_t used = 0;
  // Copies side by side from the picture's edge out to the screen's (dir -1: towards smaller
  // coordinates), the nearest mirrored and every other one after it, so that each meets its
  // neighbour with the same colours.
  auto layOut = [&](float edge, float reach, int dir, bool across) {
    const float size = across ? w : h;
    for (int k = 0; dir * (reach - edge) > static_cast<float>(k) * size; ++k) {
      const float near = edge + static_cast<float>(dir) * (static_cast<float>(k) * size - (k == 0 ? kOverlap : 0));
      const float far = edge + static_cast<float>(dir) * static_cast<float>(k + 1) * size;
      const bool mirrored = k % 2 == 0;
      engine::GameObject tile = Tile(used++);
      auto& sprite = tile.getComponent<engine::Renderer>()->sprite;
      sprite = mirrors_->frame({0.5f, 0.5f}, across && mirrored ? 0 : qw, !across && mirrored ? 0 : qh, qw, qh);
      if (across) {
        cover(tile, std::min(near, far), std::max(near, far), -h / 2, h / 2);
      } else {
        cover(tile, -w / 2, w / 2, std::min(near, far), std::max(near, far));
      }
    }
  };
  layOut(-w / 2, left, -1, true);
  layOut(w / 2, right, 1, true);
  layOut(-h / 2, bottom, -1, false);
  layOut(h / 2, top, 1, false);
  for (size_t i = used; i < tiles_.size(); ++i) tiles_[i].setActive(false);

  for (engine::GameObject o : {leftEdge_, rightEdge_, leftFade_, rightFade_}) o.setActive(false);
  if (left < -w / 2) {
    cover(leftEdge_, -w / 2, -w / 2 + kEdgeWidth, -h / 2, h / 2);
    cover(leftFade_, std::min(left, -w / 2 - kFadeRun), -w / 2, -h / 2, h / 2);
  }
  if (right > w / 2) {
    cover(rightEdge_, w / 2 - kEdgeWidth, w / 2, -h / 2, h / 2);
    cover(rightFade_, w / 2, std::max(right, w / 2 + kFadeRun), -h / 2, h / 2);
  }
}

}  // namespace game
