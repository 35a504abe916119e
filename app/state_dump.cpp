/*
 * Describes a scene as one JSON object: the clock, the game's state and a flat list of objects
 * gathered in a single depth-first walk. Each entry carries its full path in place of nesting, and
 * the same keys whether or not the object has a renderer or collider.
 */
#include "app/state_dump.h"

#include "engine/render/components.h"
#include "game/base/CoordinateSystem.h"
#include "game/ui/GameControl.h"
#include "game/shell/GameStateDump.h"

namespace app {

engine::Json stateDump(engine::Scene& scene) {
  engine::Json dump = engine::Json::object();
  dump["frame"] = static_cast<int64_t>(scene.frameCount());
  dump["time"] = scene.time();
  dump["GAME_STATE"] = game::GameControl::GAME_STATE;
  engine::Json objects = engine::Json::array();
  std::vector<std::string> path;
  scene.forEachObject([&](engine::GameObject o, int depth) {
    // Cuts the path back to this object's ancestors, which relies on parents being visited first.
    // After A/B, a sibling C at depth 1 leaves [A] and gives A/C.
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
    // Only the x scale is recorded, so a stretch along y does not show.
    e["scale"] = o.lossyScale().x;
    const auto* r = o.getComponent<engine::Renderer>();
    // Takes the first material's alpha, so a renderer must hold at least one material.
    e["alpha"] = r ? engine::Json(r->materials.front().color.a) : engine::Json();
    e["layer"] = r ? engine::Json(r->sortingLayer) : engine::Json();
    e["order"] = r ? engine::Json(r->orderInLayer) : engine::Json();
    const auto* col = o.getComponent<engine::Collider2D>();
    e["collider"] = col ? engine::Json(col->enabled()) : engine::Json();
    objects.push_back(std::move(e));
  });
  dump["objects"] = std::move(objects);
  dump["game"] = game::DumpGameState(scene);
  return dump;
}

}  // namespace app
