#include "game/ui/ArtBands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/ui/ScreenAdaptation.h"

namespace game {

namespace {

constexpr const char* kShade = "ui/edge_shade.png";  // clear at its left end, dark at its right
constexpr float kDim = 0.55f;        // brightness of the soft copy; the shade ends as dark
constexpr float kShadeWidth = 0.4f;  // world units of the picture that darken into it
constexpr float kReach = 1.04f;      // the soft copy reaches a little past the screen's edges

bool packaged(const std::string& picture) {
  const auto path = engine::files::resourcePath(picture);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

engine::GameObject part(engine::GameObject art, const char* name, const std::string& picture, const engine::Renderer& like,
                        int order) {
  engine::GameObject o = art.scene()->createObject(name, art);
  auto& r = o.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(picture);
  r.sortingLayer = like.sortingLayer;
  r.orderInLayer = order;
  o.setActive(false);
  return o;
}

// Shows `o` stretched over the rectangle x0..x1, y0..y1 of its parent's space.
void cover(engine::GameObject o, float x0, float x1, float y0, float y1) {
  const auto* r = o.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  o.setActive(true);
  o.setLocalPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  o.setLocalScale({(x1 - x0) * 100.0f / static_cast<float>(r->sprite.w),
                   (y1 - y0) * 100.0f / static_cast<float>(r->sprite.h), 1});
}

}  // namespace

std::string ArtBands::SoftCopyOf(const std::string& picture) {
  const size_t dot = picture.rfind(".png");
  return (dot == std::string::npos ? picture : picture.substr(0, dot)) + "_soft.png";
}

void ArtBands::Add(engine::GameObject art) {
  const auto* r = art.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  const std::string soft = SoftCopyOf(r->sprite.texture);
  if (!packaged(soft)) return;
  auto& bands = art.addComponent<ArtBands>();
  bands.soft_ = part(art, "SoftCopy", soft, *r, r->orderInLayer - 1);
  if (auto* s = bands.soft_.getComponent<engine::Renderer>()) {
    s->smooth = true;
    s->material().color = {kDim, kDim, kDim, 1};
  }
  bands.leftShade_ = part(art, "ShadeLeft", kShade, *r, r->orderInLayer);
  if (auto* s = bands.leftShade_.getComponent<engine::Renderer>()) s->flipX = true;
  bands.rightShade_ = part(art, "ShadeRight", kShade, *r, r->orderInLayer);
}

void ArtBands::Refit() {
  const engine::GameObject art = gameObject();
  const auto* r = art.getComponent<engine::Renderer>();
  if (!r || !r->sprite.valid()) return;
  // The screen in the picture's own space: centred on its parent's x, at the camera's height.
  const engine::Vec3 at = art.localPosition();
  const float parentY = art.position().y - at.y;
  const float halfW = static_cast<float>(r->sprite.w) / 200.0f, halfH = static_cast<float>(r->sprite.h) / 200.0f;
  const float left = -ScreenAdaptation::view_width / 2 - at.x, right = ScreenAdaptation::view_width / 2 - at.x;
  const float bottom = ScreenAdaptation::view_y - ScreenAdaptation::view_height / 2 - parentY - at.y;
  const float top = ScreenAdaptation::view_y + ScreenAdaptation::view_height / 2 - parentY - at.y;
  const bool leftShown = left < -halfW, rightShown = right > halfW;
  const bool beyond = leftShown || rightShown || bottom < -halfH || top > halfH;
  soft_.setActive(false);
  leftShade_.setActive(false);
  rightShade_.setActive(false);
  if (!beyond) return;
  // Centred on the picture, so that on a screen a little larger it lies nearly over it.
  const float zoom = kReach * std::max(std::max(-left, right) / halfW, std::max(-bottom, top) / halfH);
  cover(soft_, -halfW * zoom, halfW * zoom, -halfH * zoom, halfH * zoom);
  if (leftShown) cover(leftShade_, -halfW, -halfW + kShadeWidth, -halfH, halfH);
  if (rightShown) cover(rightShade_, halfW - kShadeWidth, halfW, -halfH, halfH);
}

}  // namespace game
