#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/components.h"
#include "game/ui/PageInterface.h"

namespace game {

class GameButton;
class GameScoreScript;
class StopWatch;
class BaseSprite;
class Ball;
class PowerBall;
class Level;

// The gameplay page (page 3). Until levels can be played it shows a score that counts up when
// points are added (the points button or the space key) and offers the way back to the map.
// It is also the factory of the gameplay objects; the factories are virtual so that tests and
// later work can supply their own visuals.
class MainPage : public PageInterface {
 public:
  MainPage();
  ~MainPage() override;
  std::string_view className() const override { return "MainPage"; }

  engine::Ref<GameScoreScript> ScoreDisplay;
  engine::Ref<GameButton> PointsButton;
  engine::Ref<GameButton> MapButton;
  int score = 0;

  // Templates; a missing one is built in place.
  std::string Ball_link = "Ball";
  std::string Power_link = "PowerBall";
  std::string Hole_link = "Hole";
  std::string BoomEffect_link = "BoomEffect";

  // Settings.
  float xmin = 0;
  float xmax = 480;
  float ymin = 0;
  float ymax = 800;
  int32_t maxBallCount = 200;
  int32_t speedMultiplier = 1;
  bool AnimateBall = false;

  // Running state.
  engine::Ref<StopWatch> stopWatch;
  bool isPaused = false;
  std::unique_ptr<Level> level;
  bool MouseDown = false;

  // Layers, in creation order.
  engine::GameObject background_l_mc;
  engine::GameObject arrow_l_mc;
  engine::GameObject activeCannonIndicator_l_mc;
  engine::GameObject coin_l_mc;
  engine::GameObject cannon_top_l_mc;
  engine::GameObject cannon_ball_l_mc;
  engine::GameObject cannon_l_mc;
  engine::GameObject ball_l_mc;
  engine::GameObject flag_l_mc;
  engine::GameObject smoke_l_mc;
  engine::GameObject explosion_l_mc;
  engine::GameObject score_l_mc;
  engine::GameObject header_l_mc;
  engine::GameObject dialog_l_mc;
  engine::GameObject free_l_mc;

  void OnInit(GameControl* game, int pageIndex, engine::Params Para) override;
  void Dispose() override;
  void BackToMap();
  // Adds to the score; the display counts up in about 30 steps.
  void AddPoints(int points);
  // Writing the score: the display counts up by the difference.
  virtual void SetScore(int value);
  // Per-frame step and pointer input, driven by the page's MouseEvent.
  virtual void EnterFrameHandle() {}
  virtual void MouseDownHandle() {}
  virtual void MouseDragHandle() {}
  virtual void MouseUpHandle() {}
  void onKeyDown(std::string_view key) override;
  static void RegisterTemplate(engine::Templates& templates);

  // The fifteen layers, children of the page.
  void MakeLayers();

  // Factories. Type 2: ball layer; 1: shooter-ball layer; other: no parent.
  virtual engine::Ref<Ball> AddBall(int type);
  virtual engine::Ref<PowerBall> AddPower();
  // The blast's object, or none while there is no blast to make.
  virtual engine::GameObject AddBoomEffect();
  virtual engine::Ref<BaseSprite> AddLevelPathDirect(float f_x, float f_y, float f_r, bool v);
  virtual engine::Ref<BaseSprite> AddLevelPoint(float f_x, float f_y, bool v);
  virtual engine::Ref<engine::Animator> AddLevelPathStar(float f_x, float f_y);
  // At world position (xx, yy).
  virtual engine::GameObject showExplosion(float xx, float yy, int color);
  // At design point (xx, yy); Score -1 and ComboNum -1 show a label alone.
  virtual void ShowPoints(float xx, float yy, int Score, const std::string& pointsDisplay, int ComboNum,
                          int BallColor);

  // Through the controller's sound player; silent without one.
  void PlaySound(int SoundId, float v, float wait);
  // Engine clock in milliseconds.
  double NowMs() const;
  // The level stopwatch in milliseconds; 0 without one.
  double StopWatchTime() const;
};

}  // namespace game
