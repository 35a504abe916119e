/*
 * Dresses the dots and tiles of the level-select map from saved progress and answers presses on
 * them. LevelConfig::unlock_level decides at init whether an item is lit or locked, and GameData
 * supplies a tile's stars and best score. A press on an open tile starts a shake, whose completion
 * returns by name through Answer and passes the tile's object name to GameControl. Locked tiles
 * and the page cover share one refusal that leads nowhere.
 */
#include "game/ui/LevelSelectItems.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/audio/SoundManage.h"
#include "game/base/GameConfig.h"
#include "game/display/GameScoreScript.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/ui/GameControl.h"
#include "game/ui/PageArt.h"
#include "game/ui/TemplateKit.h"

namespace game {
namespace {

// A press on something locked: a dull knock and a short shake sideways. A press while it still
// shakes adds nothing, so a finger drumming on it gets one knock a shake.
void Refuse(GameControl* game, engine::GameObject shaken) {
  engine::TweenSystem& tweens = shaken.scene()->tweens();
  if (tweens.count(shaken) > 0) return;
  if (game && game->Sound) game->Sound->PlaySound(GameConfig::LockedClip, 1, 0);
  engine::TweenOptions shake;
  shake.time = 0.35f;
  tweens.shakePosition(shaken, {0.07f, 0, 0}, shake);
}

}  // namespace

void SelectPointBase::init(int levelid) {
  levelId = levelid;
  // With unlock_level 5, item 5 lights and item 6 keeps its default dark look; nothing here sets
  // the state back to false.
  if (LevelConfig::unlock_level >= levelid && BackGrooud_Obj) BackGrooud_Obj->setBool("unlock", true);
}

void LevelSelectThume::SetTouch(bool on) {
  if (auto* collider = gameObject().getComponent<engine::Collider2D>()) collider->setEnabled(on);
}

void LevelSelectThume::init(int levelid) {
  SelectPointBase::init(levelid);
  if (LevelConfig::unlock_level < levelid) {
    // It still takes presses, to tell a locked level from a missed tap.
    locked = true;
    slock.setActive(true);
    // Leaving here keeps the number, score and stars hidden, as the template made them.
    return;
  }
  if (GameScoreScript* num = levelNum.get()) {
    num->gameObject().setActive(true);
    num->init();
    num->setNumber(levelid);
    SetOrderInLayer(num->gameObject(), DigitsOrder);
  }
  if (ScoreNum) {
    ScoreNum->init();
    SetOrderInLayer(ScoreNum.gameObject(), DigitsOrder);
  }
  const int stars = GameData::getStarOfLevel(levelid);
  if (stars > 0) {
    const engine::Ref<engine::Animator>* all[] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i) {
      if (engine::Animator* star = all[i]->get()) {
        star->gameObject().setActive(true);
        // With 2 stars the first two light and the third shows dark; with 0 the whole crown stays
        // hidden.
        star->setBool("light", i < stars);
      }
    }
  }
  const int best = GameData::getScoreOflevel(levelid);
  if (GameScoreScript* score = ScoreNum.get()) {
    score->gameObject().setActive(best > 0);
    if (best > 0) score->setNumber(best);
  }
  if (levelid == LevelConfig::current_level) {
    DalayTime = 1.5;
    // Only the current level's tile twitches. The string must match an entry in Answer's table.
    onEnterFrame("UpdateAnim", nullptr);
  }
}

void LevelSelectThume::UpdateAnim() {
  engine::TweenOptions twitch;
  twitch.time = 0.2f;
  scene().tweens().shakeScale(gameObject(), {0.25f, 0.25f, 0}, twitch);
}

void LevelSelectThume::onPointerDown(const engine::PointerEvent&) {
  if (locked) {
    Refuse(Game.get(), gameObject());
    return;
  }
  // The collider goes off before the shake, so a second tap cannot start the level twice; this
  // class never turns it back on.
  SetTouch(false);
  // The level's page comes after the shake; its scene decodes meanwhile.
  WarmLevelScene(gameObject().name());
  engine::TweenOptions shake;
  shake.time = 0.3f;
  shake.onComplete = engine::TweenCall{"ShakeComplete", gameObject(), nullptr};
  scene().tweens().shakePosition(gameObject(), {0, 0.08f, 0}, shake);
}

void LevelSelectThume::ShakeComplete() {
  if (Game) Game->LevelSelectHandle(gameObject().name());
}

bool LevelSelectThume::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<LevelSelectThume> table{
      {"UpdateAnim", [](LevelSelectThume& t, const engine::Params&) { t.UpdateAnim(); }},
      {"ShakeComplete", [](LevelSelectThume& t, const engine::Params&) { t.ShakeComplete(); }},
  };
  return table.call(*this, name, params) || SelectPointBase::Answer(name, params);
}

void PageLockCover::onPointerDown(const engine::PointerEvent&) {
  // The picture is shaken, not the cover itself, so the collider that blocks the tiles stays in
  // place.
  if (Lock) Refuse(Game.get(), Lock);
}

}  // namespace game
