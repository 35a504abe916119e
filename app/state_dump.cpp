#include "app/state_dump.h"

#include <algorithm>
#include <cmath>

#include "engine/render/components.h"
#include "game/base/CoordinateSystem.h"
#include "game/ui/GameControl.h"
#include "game/shell/GameStateDump.h"

namespace app {
namespace {

// The screen in pixels and how many pixels one world unit spans each way (equal when nothing
// is stretched).
engine::Json dumpScreen(engine::Scene& scene) {
  engine::Json screen = engine::Json::object();
  screen["w"] = static_cast<int64_t>(scene.screenWidth());
  screen["h"] = static_cast<int64_t>(scene.screenHeight());
  if (const engine::Camera* cam = engine::Camera::main(scene)) {
    const engine::Vec2 a = cam->worldToScreen({0, 0, 0});
    const engine::Vec2 b = cam->worldToScreen({1, 1, 0});
    screen["pixelsPerUnitX"] = b.x - a.x;
    screen["pixelsPerUnitY"] = a.y - b.y;
  }
  return screen;
}

// The box a press area covers on the screen, in pixels.
engine::Json pressArea(const engine::Collider2D& col, const engine::Camera* cam) {
  if (!cam) return engine::Json();
  const engine::GameObject o = col.gameObject();
  const engine::Vec3 scale = o.lossyScale();
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  const bool round = col.shape == engine::Collider2D::Shape::Circle;
  const float halfW = round ? col.radius * std::max(sx, sy) : col.size.x * sx / 2;
  const float halfH = round ? col.radius * std::max(sx, sy) : col.size.y * sy / 2;
  const engine::Vec3 c = o.position();
  const engine::Vec3 centre{c.x + col.offset.x * sx, c.y + col.offset.y * sy, 0};
  const engine::Vec2 topLeft = cam->worldToScreen({centre.x - halfW, centre.y + halfH, 0});
  const engine::Vec2 bottomRight = cam->worldToScreen({centre.x + halfW, centre.y - halfH, 0});
  engine::Json area = engine::Json::object();
  area["x"] = topLeft.x;
  area["y"] = topLeft.y;
  area["w"] = bottomRight.x - topLeft.x;
  area["h"] = bottomRight.y - topLeft.y;
  return area;
}

}  // namespace

engine::Json stateDump(engine::Scene& scene) {
  engine::Json dump = engine::Json::object();
  dump["frame"] = static_cast<int64_t>(scene.frameCount());
  dump["time"] = scene.time();
  dump["GAME_STATE"] = game::GameControl::GAME_STATE;
  dump["screen"] = dumpScreen(scene);
  const engine::Camera* cam = engine::Camera::main(scene);
  engine::Json objects = engine::Json::array();
  std::vector<std::string> path;
  scene.forEachObject([&](engine::GameObject o, int depth) {
    path.resize(static_cast<size_t>(depth));
    path.push_back(o.name());
    std::string joined;
    for (const std::string& p : path) joined += (joined.empty() ? "" : "/") + p;
    engine::Json e = engine::Json::object();
    e["path"] = joined;
    e["name"] = o.name();
    e["active"] = o.activeInHierarchy();
    engine::Json comps = engine::Json::array();
    for (engine::Component* c : o.components()) comps.push_back(std::string(c->className()));
    e["components"] = comps;
    const engine::Vec3 design = game::CoordinateSystem::WorldToDesign(o.position());
    e["x"] = design.x;
    e["y"] = design.y;
    e["rotation"] = -o.rotation();
    e["scale"] = o.lossyScale().x;
    const auto* r = o.getComponent<engine::Renderer>();
    e["alpha"] = r ? engine::Json(r->materials.front().color.a) : engine::Json();
    e["layer"] = r ? engine::Json(r->sortingLayer) : engine::Json();
    e["order"] = r ? engine::Json(r->orderInLayer) : engine::Json();
    const auto* col = o.getComponent<engine::Collider2D>();
    e["collider"] = col ? engine::Json(col->enabled()) : engine::Json();
    if (col) e["pressArea"] = pressArea(*col, cam);
    objects.push_back(std::move(e));
  });
  dump["objects"] = std::move(objects);
  dump["game"] = game::DumpGameState(scene);
  return dump;
}

}  // namespace app
