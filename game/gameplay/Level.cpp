#include "game/gameplay/Level.h"

#include <sstream>

#include "game/gameplay/BallLine.h"
#include "game/gameplay/MainPage.h"
#include "game/gameplay/Utility.h"

namespace game {

Level::Level(engine::Ref<MainPage> page) : rootMovie(page) {
  if (MainPage* p = rootMovie.get()) cannonBallSpeed = 25 * p->speedMultiplier;
}

Level::~Level() = default;

void Level::AddPoints(int32_t newPoints) {
  levelPoints += newPoints;
  gamePoints += newPoints;
  if (MainPage* page = rootMovie.get()) page->SetScore(gamePoints);
}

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

void Level::ExplodeBall(bool snapMe, int32_t ballLineIndex, int32_t newPoints, const std::string& pointsDisplay,
                        int32_t ComboNum, int32_t ballColor, float xCoord, float yCoord) {
  if (snapMe) {
    if (BallLine* line = GetBallLine(ballLineIndex)) line->CheckSnap();
  }
  if (newPoints != -1) {
    AddPoints(newPoints);
    if (MainPage* page = rootMovie.get()) page->ShowPoints(xCoord, yCoord, newPoints, pointsDisplay, ComboNum, ballColor);
  }
}

BallLine* Level::GetBallLine(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= ballLines.size()) return nullptr;
  return ballLines[static_cast<size_t>(index)].get();
}

void Level::clear() {
  for (auto& line : ballLines) line->clear();
}

double Level::NowMs() const {
  const MainPage* page = rootMovie.get();
  return page ? page->NowMs() : 0;
}

double Level::StopWatchTime() const {
  const MainPage* page = rootMovie.get();
  return page ? page->StopWatchTime() : 0;
}

}  // namespace game
