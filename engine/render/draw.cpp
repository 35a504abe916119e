#include "engine/render/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/draw_order.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {

struct Queued {
  DrawOrder order;
  DrawItem item;
};

bool makeItem(const Renderer& r, const Camera& cam, RenderTarget& target, DrawItem& out) {
  const Material& mat = r.materials.front();
  if (mat.color.a <= 0) return false;
  const GameObject obj = r.gameObject();
  const Vec3 pos = obj.position();
  const Vec3 scale = obj.lossyScale();
  const float ppuX = static_cast<float>(target.width()) / (2 * cam.orthographicSize * cam.aspect);
  const float ppuY = static_cast<float>(target.height()) / (2 * cam.orthographicSize);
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
  out.flipX = (scale.x < 0) != r.flipX;
  out.flipY = scale.y < 0;
  out.dstW = worldW * std::fabs(scale.x) * ppuX;
  out.dstH = worldH * std::fabs(scale.y) * ppuY;
  if (out.dstW < 0.01f || out.dstH < 0.01f) return false;
  const Vec2 at = cam.worldToScreen(pos);
  out.pivotX = (out.flipX ? 1 - pivotX : pivotX) * out.dstW;
  out.pivotY = (out.flipY ? 1 - pivotY : pivotY) * out.dstH;
  out.dstX = at.x - out.pivotX;
  out.dstY = at.y - out.pivotY;
  out.angle = -obj.rotation();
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
  if (!cam) {
    target.end();
    return;
  }
  static thread_local std::vector<Queued> queue;
  queue.clear();
  int tree = 0;
  scene.forEachObject([&](GameObject o, int) {
    ++tree;
    if (!o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
      auto* r = dynamic_cast<Renderer*>(c);
      if (!r || !r->enabled()) continue;
      Queued q;
      if (!makeItem(*r, *cam, target, q.item)) continue;
      q.order = {scene.sortingLayerIndex(r->sortingLayer), r->orderInLayer, o.position().z, tree};
      queue.push_back(std::move(q));
    }
  });
  std::stable_sort(queue.begin(), queue.end(),
                   [](const Queued& a, const Queued& b) { return a.order < b.order; });
  for (const Queued& q : queue) target.draw(q.item);
  target.end();
}

}  // namespace engine
