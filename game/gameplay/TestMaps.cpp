/*
 * Holds two built-in maps as point texts and applies one to a level in two stages. FillTestLevel
 * copies the parameters and makes one empty chain per path; LoadTestMap then fills those chains
 * with points and places shooters and coins. The second stage finds its map through
 * backgroundScreen, which the first one writes, so the order matters.
 */
#include "game/gameplay/TestMaps.h"

#include <cmath>
#include <memory>

#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"

namespace game {

namespace {

// A path made of straight runs and half turns, written out as map texts.
class PathBuilder {
 public:
  PathBuilder(float x, float y) { add(x, y); }
  PathBuilder& to(float x, float y) {
    add(x, y);
    return *this;
  }
  // Half a circle of radius r, centre beside the current end, turning clockwise (cw) or not.
  PathBuilder& turn(float cx, float cy, bool cw) {
    // The radius comes from the current end, so the arc starts exactly there and the caller only
    // picks the centre.
    const float r = std::hypot(x_ - cx, y_ - cy);
    const float a0 = std::atan2(y_ - cy, x_ - cx);
    constexpr int kSteps = 18;
    for (int i = 1; i <= kSteps; ++i) {
      // y grows downwards, so a rising angle is clockwise on screen. From (410, 120) around (410,
      // 180) the angle goes from -90 to 90 degrees in steps of 10, passes (470, 180) and ends at
      // (410, 240), level with the next straight run.
      const float a = a0 + (cw ? 1.0f : -1.0f) * 3.14159265f * static_cast<float>(i) / kSteps;
      add(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return *this;
  }
  std::vector<std::string> done() const { return points_; }

 private:
  void add(float x, float y) {
    // The unrounded position is kept for the next turn; only the text is rounded to whole units.
    x_ = x;
    y_ = y;
    points_.push_back(std::to_string(static_cast<int>(std::lround(x))) + "," +
                      std::to_string(static_cast<int>(std::lround(y))));
  }
  float x_ = 0, y_ = 0;
  std::vector<std::string> points_;
};

const std::vector<TestMap>& maps() {
  // Built once on first use and never changed afterwards, so the pointers FindTestMap returns stay
  // valid while the program runs.
  static const std::vector<TestMap> table = [] {
    std::vector<TestMap> out;
    TestMap one;
    one.name = "test";
    // Three rows across the board, the hole in the middle of the lowest.
    one.paths.push_back(PathBuilder(-20, 120)
                            .to(410, 120)
                            .turn(410, 180, true)
                            .to(70, 240)
                            .turn(70, 300, false)
                            .to(300, 360)
                            .done());
    one.shooters = {{140, 610, 0}, {340, 610, 0}};
    one.coins = {"240,500", "100,470", "380,470"};
    one.stopScore = 300;
    one.numBallColors = 4;
    one.levelMaxSpeed = 1;
    one.levelMinSpeed = 0.5f;
    one.repeatOdds = 3;
    one.numBallsStartPct = 0.3f;
    out.push_back(one);

    TestMap two;
    two.name = "test2";
    two.paths.push_back(PathBuilder(-20, 110).to(400, 110).turn(400, 170, true).to(150, 230).done());
    two.paths.push_back(PathBuilder(500, 330).to(80, 330).turn(80, 390, false).to(330, 450).done());
    two.shooters = {{240, 640, 0}};
    two.coins = {"240,560"};
    two.stopScore = 400;
    two.numBallColors = 4;
    two.levelMaxSpeed = 1;
    two.levelMinSpeed = 0.5f;
    two.repeatOdds = 3;
    two.numBallsStartPct = 0.25f;
    out.push_back(two);
    return out;
  }();
  return table;
}

}  // namespace

const TestMap* FindTestMap(std::string_view name) {
  for (const TestMap& m : maps()) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

std::vector<std::string> TestMapNames() {
  std::vector<std::string> names;
  for (const TestMap& m : maps()) names.push_back(m.name);
  return names;
}

void FillTestLevel(Level& level) {
  const TestMap* map = FindTestMap(level.levelName);
  // An unknown name leaves the level untouched, including chains it already has.
  if (!map) return;
  level.backgroundScreen = map->name;
  level.stopScore = map->stopScore;
  level.numBallColors = map->numBallColors;
  level.levelSpeed = 1;
  level.levelMaxSpeed = map->levelMaxSpeed;
  level.levelMinSpeed = map->levelMinSpeed;
  level.repeatOdds = map->repeatOdds;
  level.scoreStopBackupDistancePct = 0;
  // Filling the same level again replaces its chains instead of adding to them.
  level.ballLines.clear();
  for (size_t i = 0; i < map->paths.size(); ++i) {
    auto line = std::make_unique<BallLine>(level.rootMovie);
    line->myIndex = static_cast<int32_t>(i);
    line->numBallsStartPct = map->numBallsStartPct;
    level.ballLines.push_back(std::move(line));
  }
}

bool LoadTestMap(Level& level) {
  const TestMap* map = FindTestMap(level.backgroundScreen);
  if (!map) return false;
  // Both sizes are checked because the level's chains may not match the map's paths in number.
  for (size_t i = 0; i < map->paths.size() && i < level.ballLines.size(); ++i) {
    BallLine& line = *level.ballLines[i];
    // Starting from an empty path keeps a second load from appending the points to the old ones.
    line.path = Path{};
    for (const std::string& p : map->paths[i]) line.path.AddPoint(p);
    // Must follow the last AddPoint, since the waypoints are computed from the points present at
    // this moment.
    line.CalculatePoints();
  }
  for (const TestMap::Shooter& s : map->shooters) level.AddCannon(s.x, s.y, s.ro);
  for (const std::string& c : map->coins) {
    float x = 0, y = 0;
    if (Path::ParsePoint(c, x, y)) level.AddCoinLocation(x, y);
  }
  level.bgIndex = 0;
  level.AddBgLocation(0, 0);
  // Drawn last, once every chain has its waypoints. A level whose page is gone still counts as
  // loaded.
  if (MainPage* page = level.rootMovie.get()) page->DrawTrack();
  return true;
}

}  // namespace game
