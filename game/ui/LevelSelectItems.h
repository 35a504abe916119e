#pragma once
#include "engine/render/components.h"
#include "game/display/Sprite.h"

namespace game {

class GameControl;
class GameScoreScript;

// A dot of the road on the level-select map; lit once the level it leads to is unlocked.
class SelectPointBase : public Sprite {
 public:
  std::string_view className() const override { return "SelectPointBase"; }
  int levelId = 0;
  engine::Ref<engine::Animator> BackGrooud_Obj;  // state "unlock"
  engine::Ref<GameControl> Game;

  virtual void init(int levelid);
};

// A level tile: number, best score and stars, or a lock. A press shakes it and starts the level;
// a locked tile shakes its head with a dull knock instead.
class LevelSelectThume : public SelectPointBase {
 public:
  std::string_view className() const override { return "LevelSelectThume"; }
  engine::Ref<GameScoreScript> levelNum;
  engine::Ref<GameScoreScript> ScoreNum;
  engine::GameObject slock;
  engine::Ref<engine::Animator> star1;  // state "light"
  engine::Ref<engine::Animator> star2;
  engine::Ref<engine::Animator> star3;
  int DigitsOrder = 0;  // drawing order of the digits the displays make
  bool locked = false;   // the level is not yet unlocked

  void init(int levelid) override;
  void UpdateAnim();
  void ShakeComplete();
  void onPointerDown(const engine::PointerEvent& e) override;
  bool Answer(std::string_view name, const engine::Params& params) override;

 private:
  void SetTouch(bool on);
};

// The cover over a map page whose levels are all locked. It keeps presses off the tiles beneath
// and answers one as a locked tile does: the lock rattles with a dull knock.
class PageLockCover : public engine::Component {
 public:
  std::string_view className() const override { return "PageLockCover"; }
  engine::Ref<GameControl> Game;
  engine::GameObject Lock;  // the picture that rattles

  void onPointerDown(const engine::PointerEvent& e) override;
};

// The you-are-here marker; its light shows while it stands still.
class LevelIcon : public Sprite {
 public:
  std::string_view className() const override { return "LevelIcon"; }
  engine::GameObject light;
};

}  // namespace game
