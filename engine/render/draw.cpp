#include "engine/render/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/draw_order.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

struct SortKey {
  DrawOrder order;
  uint32_t item;
};

// The main camera's mapping from world to the pixels of its viewport, worked out once per frame.
struct Projection {
  Vec3 centre;
  float halfW, halfH;
  Camera::Viewport port;
  float ppuX, ppuY;  // pixels per world unit
  Projection(const Camera& cam, const RenderTarget& target)
      : centre(cam.gameObject().position()), halfW(cam.orthographicSize * cam.aspect),
        halfH(cam.orthographicSize), port(cam.viewport(target.width(), target.height())),
        ppuX(port.w / (2 * halfW)), ppuY(port.h / (2 * halfH)) {}
  // As Camera::worldToScreen, term for term.
  Vec2 toScreen(Vec3 world) const {
    return {port.x + ((world.x - centre.x) / (2 * halfW) + 0.5f) * port.w,
            port.y + (0.5f - (world.y - centre.y) / (2 * halfH)) * port.h};
  }
};

// Sorting layer indexes by name, remembered across the items of a frame.
class LayerIndex {
 public:
  explicit LayerIndex(const Scene& scene) : scene_(scene) {}
  int operator()(const std::string& name) {
    if (name != last_) {
      last_ = name;
      index_ = scene_.sortingLayerIndex(name);
    }
    return index_;
  }

 private:
  const Scene& scene_;
  std::string last_ = scene_.sortingLayers().empty() ? std::string() : scene_.sortingLayers().front();
  int index_ = 0;
};

// A float that misses a whole pixel only by rounding (a width of 484.99994) is that pixel: a
// software renderer truncates it, and a copy one pixel short of its source takes the slow scaled
// path and blurs.
float wholePixel(float v) {
  const float whole = std::round(v);
  return std::fabs(v - whole) < 1e-3f ? whole : v;
}

bool makeItem(const Renderer& r, const WorldTransform& world, const Projection& view, RenderTarget& target,
              DrawItem& out) {
  const Material& mat = r.materials.front();
  if (mat.color.a <= 0) return false;
  const Vec3 pos = world.position;
  const Vec3 scale = world.scale;
  float worldW, worldH, pivotX, pivotY;
  out.color = mat.color;
  if (r.kind == Renderer::Kind::Sprite) {
    if (!r.sprite.valid()) return false;
    out.texture = r.sprite.texture;
    out.srcX = r.sprite.x;
    out.srcY = r.sprite.y;
    out.srcW = r.sprite.w;
    out.srcH = r.sprite.h;
    worldW = static_cast<float>(r.sprite.w) / 100.0f;
    worldH = static_cast<float>(r.sprite.h) / 100.0f;
    pivotX = r.sprite.pivot.x;
    pivotY = r.sprite.pivot.y;
  } else {
    if (mat.mainTexture.empty()) return false;
    int tw = 0, th = 0;
    if (!target.textureSize(mat.mainTexture, tw, th)) {
      tw = th = 1;
    }
    out.texture = mat.mainTexture;
    const float ox = mat.textureOffset.x - std::floor(mat.textureOffset.x);
    const float oy = mat.textureOffset.y - std::floor(mat.textureOffset.y);
    out.srcW = static_cast<int>(std::lround(mat.textureScale.x * static_cast<float>(tw)));
    out.srcH = static_cast<int>(std::lround(mat.textureScale.y * static_cast<float>(th)));
    out.srcX = static_cast<int>(std::lround(ox * static_cast<float>(tw)));
    // Texture coordinates grow upwards from the bottom edge; pixel rows grow downwards.
    out.srcY = static_cast<int>(std::lround((1.0f - oy - mat.textureScale.y) * static_cast<float>(th)));
    worldW = r.meshSize.x;
    worldH = r.meshSize.y;
    pivotX = pivotY = 0.5f;
  }
  out.smooth = r.smooth;
  out.flipX = (scale.x < 0) != r.flipX;
  out.flipY = scale.y < 0;
  out.dstW = wholePixel(worldW * std::fabs(scale.x) * view.ppuX);
  out.dstH = wholePixel(worldH * std::fabs(scale.y) * view.ppuY);
  if (out.dstW < 0.01f || out.dstH < 0.01f) return false;
  const Vec2 at = view.toScreen(pos);
  out.pivotX = (out.flipX ? 1 - pivotX : pivotX) * out.dstW;
  out.pivotY = (out.flipY ? 1 - pivotY : pivotY) * out.dstH;
  out.dstX = wholePixel(at.x - out.pivotX);
  out.dstY = wholePixel(at.y - out.pivotY);
  out.angle = -world.rotation;
  // Off-screen quads are not submitted.
  const float reach = std::max(out.dstW, out.dstH) * 1.5f;
  if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > static_cast<float>(target.width()) ||
      at.y - reach > static_cast<float>(target.height())) {
    return false;
  }
  return true;
}

}  // namespace

void drawScene(Scene& scene, RenderTarget& target) {
  Camera* cam = Camera::main(scene);
  target.begin(cam ? cam->background : Color{0, 0, 0, 1});
  if (!cam || !target.showsItems()) {
    target.end();
    return;
  }
  // The bars keep the clear colour: nothing beside the camera's view is drawn into them.
  const Projection view(*cam, target);
  target.clip(static_cast<int>(view.port.x), static_cast<int>(view.port.y), static_cast<int>(view.port.w),
              static_cast<int>(view.port.h));
  // Tree order makes every key unique, so a plain sort of small keys gives the stable order.
  static thread_local std::vector<RendererInWorld> found;
  static thread_local std::vector<DrawItem> items;
  static thread_local std::vector<SortKey> keys;
  scene.collectRenderers(found);
  keys.clear();
  LayerIndex layer(scene);
  size_t used = 0;  // items are reused frame to frame, keeping their texture names' storage
  for (const RendererInWorld& at : found) {
    const Renderer& r = *at.renderer;
    if (!r.enabled()) continue;
    if (used == items.size()) items.emplace_back();
    if (!makeItem(r, at.world, view, target, items[used])) continue;
    keys.push_back({{layer(r.sortingLayer), r.orderInLayer, at.world.position.z, at.tree},
                    static_cast<uint32_t>(used)});
    ++used;
  }
  std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return a.order < b.order; });
  for (const SortKey& k : keys) target.draw(items[k.item]);
  target.end();
}

}  // namespace engine
