/*
 * Plays one level: setup, the order of a tick, points, coins and the way to a win or a loss. Init
 * resets the running state and fills the setup, after which EnterFrame drives shooters first and
 * chains second. Reaching the score target does not win by itself; it sets reachedScoreStop, and
 * the chains must still be emptied. The level owns its chains, while the page and the shooters are
 * held by reference.
 */
#include "game/gameplay/Level.h"

#include <cmath>
#include <sstream>

#include "engine/core/scene.h"
#include "game/display/GameScoreScript.h"
#include "game/display/StopWatch.h"
#include "game/effects/Effect_Decorations.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/MainPage.h"
#include "game/gameplay/TestMaps.h"
#include "game/base/Utility.h"
#include "game/levels/Levels.h"
#include "game/base/GameConfig.h"

namespace game {

namespace {
// A draw picks a number from 1 to 1800 and succeeds on a single one of them, a chance of 1 in
// 1800.
constexpr int kDrawOdds = 1800;
constexpr int kDrawHit = 88;
constexpr double kCoinLifeMs = 30000;
constexpr double kLoseWaitMs = 500;
constexpr double kCompleteWaitMs = 1000;
constexpr int kBonusStride = 40;
}  // namespace

void TakeCatalogueSetup(Level& level, const Levels& catalogue) {
  LevelSetup setup;
  // The level's present values go in before InitLevel and come back afterwards, so whatever the
  // catalogue leaves alone keeps its value.
  static_cast<LevelParameters&>(setup) = level;
  setup.levelName = level.levelName;
  setup.backgroundScreen = level.backgroundScreen;
  catalogue.InitLevel(setup, level.stageIndex, level.levelIndex);
  static_cast<LevelParameters&>(level) = setup;
  level.levelName = setup.levelName;
  level.backgroundScreen = setup.backgroundScreen;
  level.ballLines.clear();
  for (size_t path = 0; path < setup.chains.size(); ++path) {
    auto line = std::make_unique<BallLine>(level.rootMovie);
    // The number equals the chain's slot in ballLines, which is how GetBallLine finds it.
    line->myIndex = static_cast<int32_t>(path);
    line->numBallsStartPct = setup.chains[path];
    level.ballLines.push_back(std::move(line));
  }
}

Level::Level(engine::Ref<MainPage> page) : rootMovie(page) {
  // A speedMultiplier of 2 gives 50 design units per tick; without a page the default of 25 stays.
  if (MainPage* p = rootMovie.get()) cannonBallSpeed = 25 * p->speedMultiplier;
}

// Defined here because BallLine is a complete type in this place; the header only declares it, and
// unique_ptr could not delete it there.
Level::~Level() = default;

// stageIndex, levelIndex and levelName must be set beforehand, as they choose the setup.
void Level::Init() {
  levelLoaded = loseLevel = reachedScoreStop = youWin = false;
  shownLevelCompleteDialog = shownYouLoseDialog = false;
  endLevelAnimationDone = endLevelAnimationCalled = allIntrosDone = false;
  levelPoints = gamePoints = chainBonus = activeCannonIndex = endLevelAnimationFrameCnt = 0;
  endLevelAnimationFrameTimer = 0;
  loseLevelTimer = 0;
  coin = {};
  coinAddTime = 0;
  endAddScore = 50;
  allColorsInLine = MyArray{};

  MainPage* page = rootMovie.get();
  const Levels catalogue;
  // A built-in test map plays under its own name; every other level comes from the catalogue.
  if (FindTestMap(levelName)) {
    FillTestLevel(*this);
  } else {
    TakeCatalogueSetup(*this, catalogue);
  }
  // The indices count from 0 and the names from 1, so stage 0 with level 4 becomes "1-5".
  const std::string name = std::to_string(stageIndex + 1) + "-" + std::to_string(levelIndex + 1);
  levelId = catalogue.GetLevelId(name);
  if (!page) return;
  page->topLevel = levelId;
  page->levelName = levelName;
  page->ShowLoad();
}

// The order matters. Shooters refill first, from the colours gathered in the previous tick; only
// then is the list emptied and rebuilt by the chain loop, so that CheckCannonColors sees the
// present colours.
void Level::EnterFrame() {
  // 1. Shooters and shots.
  CannonsEnterFrame(*this);
  // 2. Score target.
  if (static_cast<float>(levelPoints) / stopScore >= 1) reachedScoreStop = true;
  // 3.
  allColorsInLine = MyArray{};
  // 4. Every chain.
  bool introsDone = true;
  int total = 0;
  for (size_t i = 0; i < ballLines.size(); ++i) {
    BallLine& line = *ballLines[i];
    if (!line.isIntroDone) introsDone = false;
    if (reachedScoreStop && !line.sentScoreStopBackup) line.BackupBalls();
    if (Utility::randRange(1, kDrawOdds) == kDrawHit) line.AddPowerUp();
    // The draw sits inside the chain loop, so a level with three chains draws three times per
    // tick. AddCoin turns down a second coin.
    if (allIntrosDone && !reachedScoreStop && Utility::randRange(1, kDrawOdds) == kDrawHit && !loseLevel &&
        !youWin) {
      AddCoin();
    }
    TimeoutCoin();
    // The chain moves on before its colours and count are read, so both describe the state after
    // this tick.
    line.EnterFrame();
    for (int32_t c : line.colorsInLine.My) {
      if (!allColorsInLine.Contains(c)) allColorsInLine.Add(c);
    }
    total += line.count();
  }
  // 5. Intros.
  if (!allIntrosDone && introsDone) {
    // Set once, which keeps later ticks from starting the stopwatch again.
    allIntrosDone = true;
    if (MainPage* page = rootMovie.get()) {
      if (StopWatch* watch = page->stopWatch.get()) watch->Start();
    }
  }
  // 6.
  CheckCannonColors();
  // 7. Win.
  if (total == 0 && reachedScoreStop && !youWin && !loseLevel && !shownLevelCompleteDialog) {
    if (MainPage* page = rootMovie.get()) {
      if (StopWatch* watch = page->stopWatch.get()) watch->Stop();
    }
    // The bonus walk takes many ticks, so this branch is entered again until the walk reports
    // true. Only then does youWin close it.
    if (EndLevelBonusAnimation()) {
      youWin = true;
      shownLevelCompleteDialog = true;
      ShowLevelCompleteDialog();
    }
  }
  // 8. Loss.
  if (total == 0 && loseLevel && !shownYouLoseDialog && NowMs() > loseLevelTimer + kLoseWaitMs) {
    shownYouLoseDialog = true;
    GameOver();
  }
}

void Level::AddBgLocation(float p_x, float p_y) {
  if (MainPage* page = rootMovie.get()) page->SetBackGround(backgroundScreen, bgIndex, p_x, p_y);
}

// levelPoints is measured against stopScore, while gamePoints is the total the page shows.
void Level::AddPoints(int32_t newPoints) {
  levelPoints += newPoints;
  gamePoints += newPoints;
  if (MainPage* page = rootMovie.get()) page->SetScore(gamePoints);
}

// Only the first call counts; a repeat would restart the wait before GameOver.
void Level::LoseLevel() {
  if (loseLevel) return;
  loseLevel = true;
  loseLevelTimer = static_cast<float>(NowMs());
}

int Level::GetTotalBallCount() const {
  int total = 0;
  for (const auto& line : ballLines) total += static_cast<int>(line->balls.size());
  return total;
}

// Before the score target, four colours give 0 to 3. After it, only colours still in the chains
// are drawn, so a new ball has something to match, and 0 is the answer when none are left.
int32_t Level::GetColor() {
  if (!reachedScoreStop) return Utility::randRange(1, numBallColors) - 1;
  if (allColorsInLine.Count() == 0) return 0;
  return allColorsInLine.Get(Utility::randRange(0, allColorsInLine.Count() - 1));
}

void Level::AddCoinLocation(float p_x, float p_y) {
  std::ostringstream text;
  text << p_x << "," << p_y;
  coinLocations.push_back(text.str());
}

void Level::AddCoin() {
  MainPage* page = rootMovie.get();
  if (!page || coinLocations.empty() || StopWatchTime() <= 0 || coin) return;
  const int place = Utility::randRange(0, static_cast<int>(coinLocations.size()) - 1);
  coin = page->AddCoinUI();
  if (!coin) return;
  coinAddTime = StopWatchTime();
  engine::SendMessage(coin, "init",
                      engine::makeParams({{"rootMovie", page->gameObject()}, {"addTime", coinAddTime}}));
  float x = 0, y = 0;
  Path::ParsePoint(coinLocations[static_cast<size_t>(place)], x, y);
  if (BaseSprite* sprite = coin.getComponent<BaseSprite>()) {
    // Fractions are cut off: a place stored as "120.7,80.2" puts the coin at 120, 80.
    sprite->SetDesignPosition(std::trunc(x), std::trunc(y));
    sprite->_x = std::trunc(x);
    sprite->_y = std::trunc(y);
  }
}

// Age is measured on the stopwatch: a coin added at 5000 is told to go once the reading passes
// 35000, and again on later calls until coin is empty.
void Level::TimeoutCoin() {
  if (!coin || StopWatchTime() - coinAddTime <= kCoinLifeMs) return;
  engine::SendMessage(coin, "gotoAndPlay", engine::makeParams({{"Frame", std::string("coinTimeout")}}));
}

void Level::CoinHideCallBack() {
  if (coin) {
    if (BaseSprite* sprite = coin.getComponent<BaseSprite>()) {
      sprite->Dispose();
    } else {
      coin.destroy();
    }
  }
  coin = {};
}

// One step of a walk that pays points for the path ahead of each chain's last removed ball. Every
// second call does the work, raising the award by 1 (51, then 52) and moving 40 points on. On a
// path of 1000 points with a start at 900, the steps at 900 and 940 pay, being below 960, and 980
// does not.
bool Level::EndLevelBonusAnimation() {
  // From here on AddBallToCannon loads no more balls.
  endLevelAnimationCalled = true;
  if (endLevelAnimationDone) return NowMs() > endLevelAnimationFrameTimer + kCompleteWaitMs;
  ++endLevelAnimationFrameCnt;
  if (endLevelAnimationFrameCnt % 2 == 1) return false;
  ++endAddScore;
  bool awarded = false;
  MainPage* page = rootMovie.get();
  for (auto& line : ballLines) {
    const float N = static_cast<float>(line->points.size());
    if (line->lastRemovedWaypoint < N - kBonusStride) {
      awarded = true;
      AddPoints(endAddScore);
      if (page) {
        const engine::Vec2 at = line->PointAt(static_cast<int>(line->lastRemovedWaypoint));
        page->ShowPoints(at.x, at.y, endAddScore, "", 0, -1);
        page->PlaySound(GameConfig::CurshClip, 1, 0.1f);
      }
    }
    line->lastRemovedWaypoint += kBonusStride;
  }
  if (awarded) return false;
  if (endLevelAnimationFrameTimer != 0) return true;
  if (page) page->PlaySound(GameConfig::LevelCompletedClip, 1, 2);
  // The first step without an award ends the walk. Later calls only wait until more than 1000 ms
  // have passed since this moment.
  endLevelAnimationDone = true;
  endLevelAnimationFrameTimer = static_cast<float>(NowMs());
  return false;
}

void Level::ShowLevelCompleteDialog() {
  if (MainPage* page = rootMovie.get()) page->showCompleted();
}

void Level::GameOver() {
  if (MainPage* page = rootMovie.get()) {
    page->PlaySound(GameConfig::LostClip, 1, 0.1f);
    page->showGameOverWin();
  }
}

engine::Ref<Connon> Level::AddCannon(float p_x, float p_y, float ro) { return game::AddCannon(*this, p_x, p_y, ro); }
void Level::SwitchToCannon(int32_t cannonIndex) { game::SwitchToCannon(*this, cannonIndex); }
void Level::AddBallToCannon(Connon& cannon, int32_t ballColor) { game::AddBallToCannon(*this, cannon, ballColor); }
void Level::CheckCannonColors() { game::CheckCannonColors(*this); }

void Level::ExplodeBall(bool snapMe, int32_t ballLineIndex, int32_t newPoints, const std::string& pointsDisplay,
                        int32_t ComboNum, int32_t ballColor, float xCoord, float yCoord) {
  if (snapMe) {
    if (BallLine* line = GetBallLine(ballLineIndex)) line->CheckSnap();
  }
  // A value of -1 means the ball brings no award: nothing is added, shown or sent trailing to the
  // score.
  if (newPoints != -1) {
    AddPoints(newPoints);
    if (MainPage* page = rootMovie.get()) {
      page->ShowPoints(xCoord, yCoord, newPoints, pointsDisplay, ComboNum, ballColor);
      TrailToScore(page->score_l_mc, page->ScoreNum.gameObject(), xCoord, yCoord);
    }
  }
}

BallLine* Level::GetBallLine(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= ballLines.size()) return nullptr;
  return ballLines[static_cast<size_t>(index)].get();
}

// The chains are emptied but stay in ballLines, so their numbers remain valid.
void Level::clear() {
  for (const auto& ref : cannons) {
    if (Connon* cannon = ref.get()) cannon->Dispose();
  }
  cannons.clear();
  activeCannon.reset();
  for (auto& line : ballLines) line->clear();
}

// Without a page the clock stands at 0, so waits measured against it do not run out.
double Level::NowMs() const {
  const MainPage* page = rootMovie.get();
  return page ? page->NowMs() : 0;
}

double Level::StopWatchTime() const {
  const MainPage* page = rootMovie.get();
  return page ? page->StopWatchTime() : 0;
}

}  // namespace game
