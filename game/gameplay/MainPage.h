#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/components.h"
#include "game/display/MouseEvent.h"
#include "game/levels/Loading.h"
#include "game/ui/PageInterface.h"

namespace game {

class FirstPlayHint;

class GameButton;
class GameScoreScript;
class StopWatch;
class BaseSprite;
class Ball;
class BallLine;
class PowerBall;
class Level;
class Connon;

// The gameplay page (page 3): owns the running level, its layers and input, the header's
// level, score and best-score displays, pause and the result windows. It is also the factory
// of the gameplay objects; the factories are virtual so that tests can supply their own.
class MainPage : public PageInterface, public PointerPage, public LoadingHost {
 public:
  MainPage();
  ~MainPage() override;
  std::string_view className() const override { return "MainPage"; }

  // Templates; a missing one is built in place where the page can.
  std::string BG = "Background";
  std::vector<std::string> Exp_link;
  std::string emptyObj_link;
  std::string Load_Link = "Loading";
  std::string Dirct_link = "PathDirect";
  std::string Point_link = "PathPoint";
  std::string Connon_link = "Connon";
  std::string mouseEvent_link = "MouseEvent";
  std::string Ball_link = "Ball";
  std::string PopScore_link1 = "PopScore_style";
  std::string Watch_link = "StopWatch";
  std::string Coin_Link = "Coin";
  std::string Power_link = "PowerBall";
  std::string BoomEffect_link = "BoomEffect";
  std::string BombExplosion = "BombExplosion";
  std::string Hole_link = "Hole";
  engine::Ref<GameButton> PauseMc;
  std::string PauseWin_link = "PauseWin";
  std::string Complete_Link = "CompleteWin";
  std::string over_link = "OverWin";
  std::string record_link = "NewRecord";
  std::string Star_link = "PathStar";

  // Settings.
  float xmin = 0;
  float xmax = 480;
  float ymin = 0;
  float ymax = 800;
  int32_t maxBallCount = 200;
  int32_t speedMultiplier = 1;
  bool AnimateBall = false;

  // Running state.
  engine::GameObject overObj;
  engine::GameObject PausewinsObj;
  engine::GameObject completedObj;
  engine::GameObject LoadingObj;
  engine::Ref<MouseEvent> mouseEventObj;
  engine::Ref<StopWatch> stopWatch;
  bool isPaused = false;
  std::unique_ptr<Level> level;
  int32_t stageStart = 0;
  int32_t levelStart = 0;
  int32_t topLevel = 0;
  std::string levelName;
  bool MouseDown = false;
  engine::Ref<GameScoreScript> LevelNum;
  engine::Ref<GameScoreScript> ScoreNum;
  engine::Ref<GameScoreScript> BestNum;
  // The values of the properties score and highscore; write them through SetScore and
  // SetHighscore.
  int score = 0;
  int BeforeScore = 0;
  int highscore = 0;
  int BeforeHighScore = 0;
  bool newRecord = false;
  engine::Ref<FirstPlayHint> firstHint;  // the lesson of the first play of 1-1, while it shows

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
  // The header keeps to the top edge of the screen, the aiming area covers all of it.
  void onStart() override { Adaptation(); }
  void Adaptation() override;
  void Refit() override;
  // A page put in the background, or a window losing focus, pauses a running level.
  void onFocus(bool focused) override;
  // A level is being played: loaded, not paused, not decided.
  bool Playing() const;
  // Sizes the aiming area to the screen.
  static void CoverScreen(engine::GameObject input);
  void initLevel();
  void ShowLoad();
  void unloadLoading();
  // Where the hole of a chain stands: a little before the far end of its track.
  static engine::Vec2 HolePosition(const BallLine& line);
  virtual void SetScore(int value);
  void SetHighscore(int value);
  // A shooter has fired.
  void ShotFired();
  void showNewRecord();
  void ShowNewScordWindows(engine::GameObject banner);
  void CloseNewScordWindows(engine::GameObject banner);
  void Pause();
  void UnPause();
  void PauseHandle();
  void PauseWinCloseHandle(const std::string& type);
  virtual void showCompleted();
  void CompletedCloseHandle(const std::string& type);
  virtual void showGameOverWin();
  void OverWinsCloseHandle(const std::string& type);

  // Per-frame step and pointer input, driven by the page's MouseEvent.
  void EnterFrameHandle() override;
  void MouseDownHandle() override;
  void MouseDragHandle() override;
  void MouseUpHandle() override;

  // The loading overlay's view of the page: the level's map and background, and the level
  // taking the map it read.
  const std::string* LoadingMapKey() const override;
  void LoadingStarts() override;
  engine::GameObject LoadingBackground() const override;
  void LoadingRead(MapLayout layout) override;
  void LoadingEnds() override;
  void onKeyDown(std::string_view key) override;
  bool Answer(std::string_view name, const engine::Params& params) override;
  static void RegisterTemplate(engine::Templates& templates);

  // The fifteen layers, children of the page.
  void MakeLayers();

  // Factories. Type 2: ball layer; 1: shooter-ball layer; other: no parent.
  virtual engine::Ref<Ball> AddBall(int type);
  engine::Ref<Connon> AddConnon(float p_x, float p_y, float ro);
  virtual engine::Ref<PowerBall> AddPower();
  // The blast's object, or none while there is no blast to make.
  virtual engine::GameObject AddBoomEffect();
  virtual engine::GameObject AddCoinUI();
  virtual engine::Ref<BaseSprite> AddLevelPathDirect(float f_x, float f_y, float f_r, bool v);
  virtual engine::Ref<BaseSprite> AddLevelPoint(float f_x, float f_y, bool v);
  virtual engine::Ref<engine::Animator> AddLevelPathStar(float f_x, float f_y);
  // At world position (xx, yy).
  virtual engine::GameObject showExplosion(float xx, float yy, int color);
  // At design point (xx, yy).
  engine::GameObject AddExplode(float xx, float yy);
  void SetBackGround(const std::string& BackName, int bgIndex, float xx, float yy);
  // Score -1 and ComboNum -1 show a label alone.
  virtual void ShowPoints(float xx, float yy, int Score, const std::string& pointsDisplay, int ComboNum,
                          int BallColor);
  // The groove the chains roll in, drawn along every chain's waypoints (the test maps have no
  // background picture of their own).
  void DrawTrack();

  // Through the controller's sound player; silent without one.
  void PlaySound(int SoundId, float v, float wait);
  // Engine clock in milliseconds.
  double NowMs() const;
  // The level stopwatch in milliseconds; 0 without one.
  double StopWatchTime() const;
};

}  // namespace game
