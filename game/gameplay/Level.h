#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/MyArray.h"

namespace game {

class MainPage;
class BallLine;
class Connon;

// One level being played: its chains, shooters, points and outcome. Made by the gameplay page,
// filled by the level catalogue and by loading, driven once per gameplay tick.
// The tick (EnterFrame), Init, the coin, the shooters and the win and loss decisions belong
// beside the operations here; the chains only need what is defined now.
class Level {
 public:
  explicit Level(engine::Ref<MainPage> rootMovie);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  engine::Ref<MainPage> rootMovie;
  int32_t activeCannonIndex = 0;
  int32_t cannonBallSpeed = 25;
  bool levelLoaded = false;
  int32_t levelPoints = 0;
  bool loseLevel = false;
  int32_t stageIndex = 0;
  int32_t levelIndex = 0;
  bool reachedScoreStop = false;
  engine::GameObject coin;
  bool youWin = false;
  bool shownLevelCompleteDialog = false;
  bool shownYouLoseDialog = false;
  int32_t endLevelAnimationFrameCnt = 0;
  float endLevelAnimationFrameTimer = 0;
  bool endLevelAnimationDone = false;
  bool allIntrosDone = false;
  float loseLevelTimer = 0;
  bool endLevelAnimationCalled = false;
  int32_t chainBonus = 0;
  int32_t levelId = 0;
  std::string levelName;
  std::vector<std::unique_ptr<BallLine>> ballLines;
  std::string backgroundScreen;
  float stopScore = 0;
  int32_t numBallColors = 4;
  float levelSpeed = 1;
  float levelMaxSpeed = 1;
  float levelMinSpeed = 1;
  int32_t repeatOdds = 0;
  float scoreStopBackupDistancePct = 0;
  std::vector<engine::Ref<Connon>> cannons;
  std::vector<std::string> coinLocations;
  engine::Ref<Connon> activeCannon;
  MyArray allColorsInLine;
  int32_t gamePoints = 0;
  int32_t bgIndex = 0;
  int32_t endAddScore = 50;

  void AddPoints(int32_t newPoints);
  void LoseLevel();
  int GetTotalBallCount() const;
  // A colour for a new ball.
  int32_t GetColor();
  void AddCoinLocation(float p_x, float p_y);
  // Called by a removed ball when its pop ends.
  void ExplodeBall(bool snapMe, int32_t ballLineIndex, int32_t newPoints, const std::string& pointsDisplay,
                   int32_t ComboNum, int32_t ballColor, float xCoord, float yCoord);
  // The chain numbered `index`, or none.
  BallLine* GetBallLine(int32_t index) const;
  // Clears every chain; called when the page closes.
  void clear();

  // Engine clock in milliseconds, and the page's stopwatch in milliseconds.
  double NowMs() const;
  double StopWatchTime() const;
};

}  // namespace game
