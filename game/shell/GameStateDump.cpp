#include "game/shell/GameStateDump.h"

#include "engine/render/components.h"
#include "game/display/GameScoreScript.h"
#include "game/gameplay/MainPage.h"
#include "game/services/GameData.h"
#include "game/shell/GameControl.h"

namespace game {

engine::Json DumpGameState(engine::Scene& scene) {
  engine::Json out = engine::Json::object();
  out["GAME_STATE"] = GameControl::GAME_STATE;
  engine::Json camera = engine::Json::object();
  if (engine::Camera* cam = engine::Camera::main(scene)) {
    const engine::Vec3 p = cam->gameObject().position();
    camera["x"] = p.x;
    camera["y"] = p.y;
    camera["z"] = p.z;
    camera["orthographicSize"] = cam->orthographicSize;
    camera["aspect"] = cam->aspect;
  }
  out["camera"] = std::move(camera);
  out["sound"] = GameData::sound;
  out["music"] = GameData::music;
  engine::GameObject root = scene.findObject("GameControl");
  if (auto* control = root.getComponent<GameControl>()) {
    if (auto* page = control->CurGameView.getComponent<MainPage>()) {
      out["score"] = page->score;
      out["scoreShown"] = page->ScoreDisplay ? page->ScoreDisplay->crrrentScore : 0;
    }
  }
  return out;
}

}  // namespace game
