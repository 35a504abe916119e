#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/MyArray.h"
#include "game/levels/Levels.h"

namespace game {

class MainPage;
class BallLine;
class Connon;

// One level being played: its chains, shooters, points and outcome. Made by the gameplay page,
// filled by the level catalogue and by loading, driven once per gameplay tick.
class Level : public LevelParameters {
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
  std::vector<engine::Ref<Connon>> cannons;
  std::vector<std::string> coinLocations;
  engine::Ref<Connon> activeCannon;
  MyArray allColorsInLine;
  int32_t gamePoints = 0;
  int32_t bgIndex = 0;
  int32_t endAddScore = 50;
  // Stopwatch reading when the coin appeared; the coin's own `addTime` is set to it as well.
  double coinAddTime = 0;

  // Running state reset, filled from the catalogue, then the page's loading overlay.
  void Init();
  // One gameplay tick.
  void EnterFrame();
  void AddBgLocation(float p_x, float p_y);
  void AddPoints(int32_t newPoints);
  void LoseLevel();
  int GetTotalBallCount() const;
  // A colour for a new ball.
  int32_t GetColor();
  void AddCoinLocation(float p_x, float p_y);
  // Called by a removed ball when its pop ends.
  void ExplodeBall(bool snapMe, int32_t ballLineIndex, int32_t newPoints, const std::string& pointsDisplay,
                   int32_t ComboNum, int32_t ballColor, float xCoord, float yCoord);
  void AddCoin();
  void TimeoutCoin();
  void CoinHideCallBack();
  // One step of the bonus walk; true when the level-complete window may open.
  bool EndLevelBonusAnimation();
  void ShowLevelCompleteDialog();
  void GameOver();

  // Shooter operations, forwarded to the shooters' own code.
  engine::Ref<Connon> AddCannon(float p_x, float p_y, float ro);
  void SwitchToCannon(int32_t cannonIndex);
  void AddBallToCannon(Connon& cannon, int32_t ballColor);
  void CheckCannonColors();

  // The chain numbered `index`, or none.
  BallLine* GetBallLine(int32_t index) const;
  // Disposes of every shooter and clears every chain; called when the page closes.
  void clear();

  // Engine clock in milliseconds, and the page's stopwatch in milliseconds.
  double NowMs() const;
  double StopWatchTime() const;
};

// The catalogue's values for the level's stage and level index, with one new chain per path of
// its map.
void TakeCatalogueSetup(Level& level, const Levels& catalogue);

}  // namespace game
