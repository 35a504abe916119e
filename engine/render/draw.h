#pragma once

namespace engine {
class Scene;
class RenderTarget;

// Collects every visible renderer, sorts by layer, order in layer, depth and tree order, and
// submits them through the main camera.
void drawScene(Scene& scene, RenderTarget& target);
}  // namespace engine
