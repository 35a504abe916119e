/*
 * Takes a snapshot of the running game as one JSON object. DumpGameState fills it from static
 * settings and progress, then from the scene's camera and windows, and last from the page the
 * controller currently shows. Small helpers each turn one part into its own JSON value. A part
 * that does not exist is either left out, written as an empty object or given a default-made
 * value, depending on the key, so a reader has to check for presence before using it.
 */
#include "game/shell/GameStateDump.h"

#include "engine/render/components.h"
#include "game/display/GameScoreScript.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/FirstPlayHint.h"
#include "game/gameplay/MainPage.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/services/OnlineStateDump.h"
#include "game/ui/GameControl.h"
#include "game/ui/LevelPage.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/windows/WindowsBase.h"

namespace game {

namespace {

// Level settings and flags are copied as they stand at the top of the object; the chains, shooters
// and coin follow as nested values.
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
  out["backgroundScreen"] = level.backgroundScreen;
  out["numBallColors"] = level.numBallColors;
  out["levelMaxSpeed"] = level.levelMaxSpeed;
  out["levelMinSpeed"] = level.levelMinSpeed;
  out["repeatOdds"] = level.repeatOdds;
  out["levelSpeed"] = level.levelSpeed;
  out["scoreStopBackupDistancePct"] = level.scoreStopBackupDistancePct;
  out["bgIndex"] = level.bgIndex;
  engine::Json coins = engine::Json::array();
  for (const std::string& c : level.coinLocations) coins.push_back(c);
  out["coinLocations"] = std::move(coins);

  engine::Json chains = engine::Json::array();
  for (const auto& line : level.ballLines) {
    engine::Json chain = engine::Json::object();
    chain["myIndex"] = line->myIndex;
    // The size is an unsigned type whose width depends on the platform, so it is cast to one fixed
    // signed type.
    chain["waypoints"] = static_cast<int64_t>(line->points.size());
    chain["combo"] = line->combo;
    chain["numBallsStartPct"] = line->numBallsStartPct;
    chain["numBallsStart"] = line->numBallsStart;
    chain["dangerZone"] = line->dangerZone;
    engine::Json path = engine::Json::array();
    for (const std::string& p : line->path.points) path.push_back(p);
    chain["path"] = std::move(path);
    // The hole is worked out from the chain's line, so a chain without waypoints gets no "hole"
    // key at all rather than a false position at 0, 0.
    if (!line->points.empty()) {
      const engine::Vec2 hole = MainPage::HolePosition(*line);
      chain["hole"] = engine::Json::object();
      chain["hole"]["x"] = hole.x;
      chain["hole"]["y"] = hole.y;
    }
    engine::Json balls = engine::Json::array();
    for (const auto& ref : line->balls) {
      const Ball* ball = ref.get();
      // References to balls that are gone are skipped, so a position in this array can differ from
      // the one in line->balls: with the second of three gone, the third is written at index 1.
      if (!ball) continue;
      engine::Json b = engine::Json::object();
      b["color"] = ball->ballColor();
      b["waypoint"] = ball->waypoint;
      b["x"] = ball->x();
      b["y"] = ball->y();
      const PowerBall* power = ball->powerUp.get();
      // The key is written for every listed ball; one without a power-up gets a default-made value
      // instead of a type.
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
    // Skipped as with the balls, so the index here need not match level.cannons.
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

  // Stays default-made unless the level has a coin object that carries a BaseSprite; the "coin"
  // key is written either way.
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

// Keeps the order of the vector, so an entry's index is the same in the dump; an empty vector
// gives an empty array.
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
  // Belongs to the mode selected at this moment, and is read apart from the page's own "highscore"
  // field, which DumpGameState writes at the top level.
  out["highscore"] = GameData::getHighScore(GameData::levelMode_Index);
  return out;
}

engine::Json dumpLevelSelect(const LevelPage& page) {
  engine::Json out = engine::Json::object();
  out["map_id"] = page.map_id;
  out["start_id"] = page.start_id;
  out["end_id"] = page.end_id;
  out["marker"] = page.markerLevel;
  out["flipReady"] = page.flipReady;
  return out;
}

// Every open window on any page, in tree order, by template name and number.
engine::Json dumpWindows(engine::Scene& scene) {
  engine::Json out = engine::Json::array();
  scene.forEachObject([&](engine::GameObject obj, int) {
    const WindowsBase* win = obj.getComponent<WindowsBase>();
    // An object already marked for destruction can still be met in the tree; leaving it out keeps
    // a closing window from being reported as open.
    if (!win || obj.destroying()) return;
    engine::Json w = engine::Json::object();
    w["name"] = obj.name();
    w["class"] = std::string(win->className());
    w["Id"] = win->Id;
    out.push_back(std::move(w));
  });
  return out;
}

}  // namespace

engine::Json DumpGameState(engine::Scene& scene) {
  engine::Json out = engine::Json::object();
  out["GAME_STATE"] = GameControl::GAME_STATE;
  engine::Json camera = engine::Json::object();
  // Without a main camera the "camera" key still appears, as an empty object.
  if (engine::Camera* cam = engine::Camera::main(scene)) {
    const engine::Vec3 p = cam->gameObject().position();
    camera["x"] = p.x;
    camera["y"] = p.y;
    camera["z"] = p.z;
    camera["orthographicSize"] = cam->orthographicSize;
    camera["aspect"] = cam->aspect;
  }
  out["camera"] = std::move(camera);
  // The screen and its safe band in design units (y down), the camera over the page.
  engine::Json screen = engine::Json::object();
  screen["clip_height"] = ScreenAdaptation::clip_height;
  // The page centre is x 240 and one world unit is 100 design units, so half the width is
  // view_width times 50. A view_width of 4.8 gives 0 and 480; a wider 6 gives -60 and 540.
  screen["left"] = 240 - ScreenAdaptation::view_width * 50;
  screen["right"] = 240 + ScreenAdaptation::view_width * 50;
  // World y points up and design y down, hence the subtraction from the centre at 400. With view_y
  // 0 and view_height 8 the top is 0 and the bottom 800; with height 10 they are -100 and 900.
  screen["top"] = 400 - (ScreenAdaptation::view_y + ScreenAdaptation::view_height / 2) * 100;
  screen["bottom"] = 400 - (ScreenAdaptation::view_y - ScreenAdaptation::view_height / 2) * 100;
  // The shifts are world distances with y up: a top shift of -0.5 puts the safe top at 50, and a
  // bottom shift of 0.5 puts the safe bottom at 750.
  screen["safeTop"] = -ScreenAdaptation::EdgeShift(ScreenEdge::Top) * 100;
  screen["safeBottom"] = 800 - ScreenAdaptation::EdgeShift(ScreenEdge::Bottom) * 100;
  out["view"] = std::move(screen);
  out["sound"] = GameData::sound;
  out["music"] = GameData::music;
  out["progress"] = dumpProgress();
  out["windows"] = dumpWindows(scene);
  // Receives the whole object instead of returning a part, so keys written there must not clash
  // with the ones set here.
  DumpOnlineState(scene, out);
  engine::GameObject root = scene.findObject("GameControl");
  if (auto* control = root.getComponent<GameControl>()) {
    if (auto* shown = control->CurGameView.getComponent<PageInterface>()) out["page"] = std::string(shown->className());
    // Each page type is tested on its own, so these keys appear only while the current view
    // carries that component.
    if (auto* map = control->CurGameView.getComponent<LevelPage>()) out["levelSelect"] = dumpLevelSelect(*map);
    if (auto* page = control->CurGameView.getComponent<MainPage>()) {
      out["score"] = page->score;
      // Read from the number display rather than from the page, so it can be compared with
      // "score"; 0 when the page has no display.
      out["scoreShown"] = page->ScoreNum ? page->ScoreNum->crrrentScore : 0;
      out["highscore"] = page->highscore;
      out["isPaused"] = page->isPaused;
      if (page->level) out["level"] = dumpLevel(*page->level);
    }
  }
  // The first level's lesson: on screen now, and followed (never shown again).
  engine::Json hint = engine::Json::object();
  // Looked up again outside the block above, so that "firstPlayHint" is written in every case:
  // with no root, no controller or no MainPage, "showing" is simply false.
  const auto* page = root ? root.getComponent<GameControl>() : nullptr;
  const auto* play = page ? page->CurGameView.getComponent<MainPage>() : nullptr;
  hint["showing"] = play && play->firstHint;
  hint["done"] = FirstPlayHint::Done();
  out["firstPlayHint"] = std::move(hint);
  return out;
}

}  // namespace game
