#include "game/shell/GameStateDump.h"

#include "engine/render/components.h"
#include "game/display/GameScoreScript.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/levels/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/services/OnlineStateDump.h"
#include "game/shell/GameControl.h"

namespace game {

namespace {

engine::Json dumpLevel(const Level& level) {
  engine::Json out = engine::Json::object();
  out["levelName"] = level.levelName;
  out["levelPoints"] = level.levelPoints;
  out["stopScore"] = level.stopScore;
  out["reachedScoreStop"] = level.reachedScoreStop;
  out["loseLevel"] = level.loseLevel;
  out["youWin"] = level.youWin;
  out["chainBonus"] = level.chainBonus;
  out["allIntrosDone"] = level.allIntrosDone;
  out["levelLoaded"] = level.levelLoaded;

  engine::Json chains = engine::Json::array();
  for (const auto& line : level.ballLines) {
    engine::Json chain = engine::Json::object();
    chain["myIndex"] = line->myIndex;
    chain["waypoints"] = static_cast<int64_t>(line->points.size());
    chain["combo"] = line->combo;
    engine::Json balls = engine::Json::array();
    for (const auto& ref : line->balls) {
      const Ball* ball = ref.get();
      if (!ball) continue;
      engine::Json b = engine::Json::object();
      b["color"] = ball->ballColor();
      b["waypoint"] = ball->waypoint;
      b["x"] = ball->x();
      b["y"] = ball->y();
      const PowerBall* power = ball->powerUp.get();
      b["power"] = power ? engine::Json(power->Type) : engine::Json();
      balls.push_back(std::move(b));
    }
    chain["balls"] = std::move(balls);
    chains.push_back(std::move(chain));
  }
  out["chains"] = std::move(chains);

  engine::Json shooters = engine::Json::array();
  for (const auto& ref : level.cannons) {
    const Connon* cannon = ref.get();
    if (!cannon) continue;
    engine::Json c = engine::Json::object();
    c["x"] = cannon->x();
    c["y"] = cannon->y();
    c["rotation"] = cannon->rotation();
    c["active"] = cannon->Active();
    const Ball* held = cannon->ball.get();
    c["ballColor"] = held ? engine::Json(held->ballColor()) : engine::Json();
    c["Out"] = cannon->Out;
    shooters.push_back(std::move(c));
  }
  out["shooters"] = std::move(shooters);

  engine::Json coin;
  if (const BaseSprite* sprite = level.coin ? level.coin.getComponent<BaseSprite>() : nullptr) {
    coin = engine::Json::object();
    coin["x"] = sprite->x();
    coin["y"] = sprite->y();
    coin["addTime"] = level.coinAddTime;
  }
  out["coin"] = std::move(coin);
  return out;
}

engine::Json intArray(const std::vector<int>& values) {
  engine::Json out = engine::Json::array();
  for (int v : values) out.push_back(v);
  return out;
}

engine::Json dumpProgress() {
  engine::Json out = engine::Json::object();
  out["unlock_level"] = LevelConfig::unlock_level;
  out["current_level"] = LevelConfig::current_level;
  out["before_level"] = LevelConfig::before_level;
  out["scores"] = intArray(GameData::levelScoreAry);
  out["stars"] = intArray(GameData::levelStarAry);
  out["highscore"] = GameData::getHighScore(GameData::levelMode_Index);
  return out;
}

}  // namespace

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
  out["progress"] = dumpProgress();
  DumpOnlineState(scene, out);
  engine::GameObject root = scene.findObject("GameControl");
  if (auto* control = root.getComponent<GameControl>()) {
    if (auto* page = control->CurGameView.getComponent<MainPage>()) {
      out["score"] = page->score;
      out["scoreShown"] = page->ScoreNum ? page->ScoreNum->crrrentScore : 0;
      out["highscore"] = page->highscore;
      out["isPaused"] = page->isPaused;
      out["windows"] = engine::Json::object();
      out["windows"]["pause"] = static_cast<bool>(page->PausewinsObj);
      out["windows"]["complete"] = static_cast<bool>(page->completedObj);
      out["windows"]["over"] = static_cast<bool>(page->overObj);
      if (page->level) out["level"] = dumpLevel(*page->level);
    }
  }
  return out;
}

}  // namespace game
