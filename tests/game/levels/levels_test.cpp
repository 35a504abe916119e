// The level catalogue: names and ids, the map and chains of every level, and its parameters.
#include "game/levels/Levels.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/files.h"

#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// The 26 keys are compared exactly, upper and lower case included. The tests use the set three
// ways: its size must match the package descriptions, each level's map must be in it, and the maps
// the levels play must together equal it. A map added to the catalogue therefore needs its key
// here.
const std::set<std::string> kMapKeys = {
    "ye_death_spiral", "Brethren_Of_The_Coast", "crossbones",        "hands_of_doom",
    "shipping_lanes",  "scurvy_serpent",        "high_seas",         "whirlpools",
    "raid_of_terror",  "dead_reckoning",        "bermuda_triangle",  "come_about",
    "Shiver_Me_Timbers", "treasure_hunt",       "hold_the_line",     "behind_these_pirate_eyes",
    "treacherous_reef", "sea_monster",          "Isthmus_of_Panama", "trade_winds",
    "sands_of_time",   "slimey_pete",           "landfall",          "plunder_path",
    "powder_monkey",   "shipwreck_cove"};
// Membership here decides how many chains a level is expected to have: two for these maps, one for
// the rest of kMapKeys.
const std::set<std::string> kTwoPathMaps = {"hands_of_doom",     "whirlpools",   "Shiver_Me_Timbers",
                                            "Isthmus_of_Panama", "plunder_path", "shipwreck_cove"};

// Everything the catalogue writes, for comparing whole levels.
struct Written {
  std::string levelName, backgroundScreen;
  float stopScore, levelSpeed, levelMaxSpeed, levelMinSpeed, scoreStopBackupDistancePct;
  int32_t numBallColors, repeatOdds;
  std::vector<int32_t> myIndex;
  std::vector<float> numBallsStartPct;
  // The comparison is memberwise and exact, floats included, so expected values need
  // single-precision literals: 0.1f matches a stored float 0.1, while a value off by one rounding
  // step fails.
  bool operator==(const Written&) const = default;
};

// The indices are not read from the level but counted up from the number of chains, so two chains
// give {0, 1}. Comparing them checks only how many chains there are; the chain values themselves
// go into numBallsStartPct.
Written written(const LevelSetup& level) {
  Written w{level.levelName,     level.backgroundScreen, level.stopScore,
            level.levelSpeed,    level.levelMaxSpeed,    level.levelMinSpeed,
            level.scoreStopBackupDistancePct, level.numBallColors, level.repeatOdds, {}, level.chains};
  for (size_t path = 0; path < level.chains.size(); ++path) w.myIndex.push_back(static_cast<int32_t>(path));
  return w;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Written;
// without it a failed comparison would print raw bytes. The indices are left out because the list
// of percentages already shows the number of chains.
void PrintTo(const Written& w, std::ostream* os) {
  *os << w.levelName << " on " << w.backgroundScreen << " stopScore " << w.stopScore << " colours "
      << w.numBallColors << " speed " << w.levelSpeed << "/" << w.levelMaxSpeed << "/" << w.levelMinSpeed
      << " repeat " << w.repeatOdds << " backup " << w.scoreStopBackupDistancePct << " chains";
  for (float pct : w.numBallsStartPct) *os << " " << pct;
}

class LevelsTest : public GameTest {
 protected:
  // A level initialised for a stage and level pair (both 0-based).
  Written init(int stageIndex, int levelIndex) {
    // Each call starts from a new LevelSetup, so the result can serve as a clean reference for a
    // level object that has been used before.
    LevelSetup level;
    catalogue.InitLevel(level, stageIndex, levelIndex);
    return written(level);
  }
  // What the map's defaults alone give.
  Written defaults(const std::string& key) {
    LevelSetup level;
    // The map key is the input here: GetDefaultLevelInit picks the defaults by backgroundScreen.
    // The level name stays empty, which is why the expected defaults further down begin with "".
    level.backgroundScreen = key;
    catalogue.GetDefaultLevelInit(level);
    return written(level);
  }

  Levels catalogue;
};

TEST_F(LevelsTest, ListHoldsTheStagesInOrderAndIdsAreFirstExactMatches) {
  std::vector<std::string> expected;
  // Levels per stage: 5 x 4 + 4 x 5 + 4 x 6 + 2 x 7 = 78. An id is the 0-based position in this
  // sequence, so "7-4" is 20 levels of stages 1 to 5, 5 of stage 6 and 3 before it in its own
  // stage, which gives 28.
  const int sizes[] = {4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7};
  for (int stage = 1; stage <= 15; ++stage) {
    for (int level = 1; level <= sizes[stage - 1]; ++level) {
      expected.push_back(std::to_string(stage) + "-" + std::to_string(level));
    }
  }
  EXPECT_EQ(catalogue.levelList, expected);

  // The names that give -1 are near misses: a stage or level past the end, leading zeros, a
  // trailing space and a wrong separator. A lookup that parsed the numbers instead of comparing
  // the text would accept some of them.
  const struct {
    const char* name;
    int id;
  } cases[] = {{"1-1", 0},   {"6-1", 20},  {"7-4", 28},  {"10-1", 40}, {"14-1", 64}, {"15-7", 77},
               {"16-1", -1}, {"", -1},     {"7-04", -1}, {"07-4", -1}, {"1-5", -1},  {"7-4 ", -1},
               {"7_4", -1},  {"15-8", -1}, {"0-0", -1}};
  for (const auto& c : cases) EXPECT_EQ(catalogue.GetLevelId(c.name), c.id) << '"' << c.name << '"';
}

// The words the installed package tells of the game count what the catalogue holds.
TEST_F(LevelsTest, ThePackageDescriptionsCountTheCataloguesLevelsAndMaps) {
  const std::filesystem::path dist = std::filesystem::path(PELORINTA_TEST_DATA) / ".." / "dist";
  for (const char* file : {"org.pelorinta.Pelorinta.metainfo.xml", "CMakeLists.txt"}) {
    // A file that can't be read becomes empty text, so it fails at the search below with its name
    // in the message. The text needs a variable of its own because the match results point into
    // it.
    const std::string text = engine::files::readFile(dist / file).value_or("");
    std::smatch m;
    // This has to stop the test: without a match the groups are empty, and std::stoul would throw
    // on them.
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"((\d+) levels on (\d+) maps)"))) << file;
    EXPECT_EQ(std::stoul(m[1]), catalogue.levelList.size()) << file;
    EXPECT_EQ(std::stoul(m[2]), kMapKeys.size()) << file;
  }
}

TEST_F(LevelsTest, InitLevelWritesTheLevelsOwnValuesOverItsMapDefaults) {
  // Stage and level are 0-based, so {2, 1} is "3-2". The values in want follow the field order of
  // Written: target, the normal, maximum and minimum speed, backup share, colours, repeat odds,
  // path indices, then one start share per chain.
  const struct {
    int stage, level;
    Written want;
  } cases[] = {
      {0, 0, {"1-1", "ye_death_spiral", 1500, 1, 1, 0.5f, 0.25f, 4, 6, {0}, {0.5f}}},
      {0, 3, {"1-4", "hands_of_doom", 2000, 1, 1, 0.5f, 0.75f, 4, 3, {0, 1}, {0.25f, 0.25f}}},
      {2, 1, {"3-2", "dead_reckoning", 2200, 1.25f, 1.25f, 0.5f, 0.25f, 4, 10, {0}, {0.5f}}},
      // The one level of stage 3 that keeps the map's normal speed.
      {2, 2, {"3-3", "bermuda_triangle", 2200, 1.25f, 1, 0.5f, 0.25f, 4, 6, {0}, {0.5f}}},
      // 1800 x 1.3 and 1000 x 1.9 in single precision land on whole numbers.
      {4, 3, {"5-4", "trade_winds", 2340, 1, 1.25f, 0.5f, 0.25f, 4, 6, {0}, {0.5f}}},
      {11, 4, {"12-5", "scurvy_serpent", 1900, 1, 1.25f, 0.5f, 0.5f, 6, 4, {0}, {0.1f}}},
      {6, 1, {"7-2", "raid_of_terror", 3000, 1.25f, 1.25f, 0.5f, 0.25f, 5, 6, {0}, {0.5f}}},
      {8, 0, {"9-1", "hands_of_doom", 3400, 1, 1.25f, 0.5f, 0.75f, 5, 3, {0, 1}, {0.15f, 0.15f}}},
      {11, 2, {"12-3", "slimey_pete", 3800, 1, 1.5f, 0.5f, 0.25f, 6, 5, {0}, {0.5f}}},
      {14, 6, {"15-7", "Isthmus_of_Panama", 3600, 1, 1.25f, 0.5f, 0.5f, 6, 4, {0, 1}, {0.1f, 0.1f}}},
  };
  for (const auto& c : cases) EXPECT_EQ(init(c.stage, c.level), c.want);
}

TEST_F(LevelsTest, EveryLevelPlaysOneOfTheMapsWithItsPointsTarget) {
  // The points targets as listed per level; the catalogue derives them from its factors.
  const float stopScores[] = {
      1500, 2000, 2000, 2000,              // stage 1
      2000, 1000, 2000, 2000,              // stage 2
      2200, 2200, 2200, 2200,              // stage 3
      2400, 2400, 2400, 2400,              // stage 4
      2600, 2600, 2600, 2340,              // stage 5
      2800, 2800, 2800, 2800, 2800,        // stage 6
      3000, 3000, 3000, 2250, 3000,        // stage 7
      3200, 2880, 3200, 3200, 3200,        // stage 8
      3400, 3400, 1700, 3400, 3400,        // stage 9
      3600, 3600, 3600, 3600, 3600, 3600,  // stage 10
      3800, 3800, 3800, 3800, 3800, 3800,  // stage 11
      3800, 3800, 3800, 3800, 1900, 3800,  // stage 12
      3600, 3800, 3800, 3800, 2850, 3420,  // stage 13
      3400, 3800, 3800, 3800, 3800, 3800, 3200,  // stage 14
      2400, 3600, 3600, 3600, 3600, 3600, 3600,  // stage 15
  };
  std::set<std::string> used;
  // Both loops run one past the largest stage and the longest stage on purpose. Of the 128 pairs
  // 78 are levels; the other 50 go through the branch for pairs outside the catalogue.
  for (int stage = 0; stage < 16; ++stage) {
    for (int index = 0; index < 8; ++index) {
      const Written w = init(stage, index);
      const int id = catalogue.GetLevelId(w.levelName);
      SCOPED_TRACE(w.levelName);
      if (id < 0) {
        EXPECT_TRUE(w.backgroundScreen.empty());
        EXPECT_TRUE(w.myIndex.empty());
        continue;
      }
      // An unknown key must end the test here, because defaults() would return a level without map
      // values and the comparisons below would mean nothing.
      ASSERT_EQ(kMapKeys.count(w.backgroundScreen), 1u) << w.backgroundScreen;
      used.insert(w.backgroundScreen);
      const Written map = defaults(w.backgroundScreen);
      EXPECT_EQ(w.myIndex, (kTwoPathMaps.count(w.backgroundScreen) ? std::vector<int32_t>{0, 1}
                                                                      : std::vector<int32_t>{0}));
      // The table is indexed by id, so its rows must keep the catalogue's order and length; a
      // level inserted in the middle shifts every later entry.
      EXPECT_EQ(w.stopScore, stopScores[id]);
      // The colour count changes inside stages, not between them: id 25 is "7-1" with 4 colours
      // and id 26 is "7-2" with 5, while id 52 is "12-1", the first level with 6.
      EXPECT_EQ(w.numBallColors, id < 26 ? 4 : id < 52 ? 5 : 6);
      EXPECT_EQ(w.levelMinSpeed, 0.5f);
      // Normal speed and backup share must come from the map unchanged. The maximum speed isn't
      // compared, since levels override it: "5-4" has 1.25 where trade_winds gives 1.
      EXPECT_EQ(w.levelSpeed, map.levelSpeed);
      EXPECT_EQ(w.scoreStopBackupDistancePct, map.scoreStopBackupDistancePct);
      // Id 40 is "10-1". Before it the repeat odds are the map's own; from there on a level may
      // also use 4, and "12-3" may use 5.
      if (id < 40) {
        EXPECT_EQ(w.repeatOdds, map.repeatOdds);
      } else if (w.repeatOdds != 4) {
        EXPECT_TRUE(w.repeatOdds == map.repeatOdds || (w.levelName == "12-3" && w.repeatOdds == 5))
            << w.repeatOdds;
      }
    }
  }
  // Equality works as a coverage check: it fails if some map is played by no level.
  EXPECT_EQ(used, kMapKeys);
}

TEST_F(LevelsTest, APairOutsideTheCatalogueLeavesNoMapAndNoChains) {
  LevelSetup level;
  // A valid level goes in first so that there is a map and a chain to clear. The second call asks
  // for a fifth level in stage 1, which has four; the name is still written.
  catalogue.InitLevel(level, 0, 0);
  catalogue.InitLevel(level, 0, 4);
  EXPECT_EQ(level.levelName, "1-5");
  EXPECT_TRUE(level.backgroundScreen.empty());
  EXPECT_TRUE(level.chains.empty());
}

TEST_F(LevelsTest, InitLevelTwiceLeavesNothingOfTheFirstLevel) {
  LevelSetup level;
  // "15-7" differs from "1-1" in chain count, colours, repeat odds and maximum speed, so anything
  // left over from it shows in the comparison with a fresh level.
  catalogue.InitLevel(level, 14, 6);
  catalogue.InitLevel(level, 0, 0);
  EXPECT_EQ(written(level), init(0, 0));
}

TEST_F(LevelsTest, MapDefaultsWriteEveryParameterAndOneChainPerPath) {
  // These are the values before a level changes them: scurvy_serpent has a target of 1000 and a
  // start share of 0.5 here, but 1900 and 0.1 as level "12-5".
  const struct {
    const char* key;
    Written want;
  } cases[] = {
      {"ye_death_spiral", {"", "ye_death_spiral", 1500, 1, 1, 0.5f, 0.25f, 4, 6, {0}, {0.5f}}},
      {"hands_of_doom", {"", "hands_of_doom", 2000, 1, 1, 0.5f, 0.75f, 4, 3, {0, 1}, {0.25f, 0.25f}}},
      {"scurvy_serpent", {"", "scurvy_serpent", 1000, 1, 1, 0.5f, 0.5f, 4, 6, {0}, {0.5f}}},
      {"dead_reckoning", {"", "dead_reckoning", 2000, 1.25f, 1, 0.5f, 0.25f, 4, 10, {0}, {0.5f}}},
      {"sea_monster", {"", "sea_monster", 2000, 1, 1, 0.5f, 0.7f, 4, 6, {0}, {0.5f}}},
      {"trade_winds", {"", "trade_winds", 1800, 1, 1, 0.5f, 0.25f, 4, 6, {0}, {0.5f}}},
      {"plunder_path", {"", "plunder_path", 2000, 1, 1, 0.5f, 0.7f, 4, 8, {0, 1}, {0.25f, 0.25f}}},
      {"shipwreck_cove", {"", "shipwreck_cove", 2000, 1, 1, 0.5f, 0.7f, 4, 6, {0, 1}, {0.25f, 0.25f}}},
  };
  for (const auto& c : cases) EXPECT_EQ(defaults(c.key), c.want);

  // Keys match exactly; anything else leaves the level as it was.
  for (const char* key : {"", "Hands_Of_Doom", "hands_of_doom ", "test"}) {
    LevelSetup level;
    level.backgroundScreen = key;
    // The three marks differ from every default in the table above, so a lookup that wrongly
    // matched would be seen overwriting them.
    level.stopScore = 7;
    level.repeatOdds = 9;
    level.levelMinSpeed = 2;
    const Written before = written(level);
    catalogue.GetDefaultLevelInit(level);
    EXPECT_EQ(written(level), before) << '"' << key << '"';
  }
}

TEST_F(LevelsTest, TheLevelTakesTheCataloguesValuesWithNewChainsForItsPage) {
  MainPage& page = scene.createObject("MainPage").addComponent<MainPage>();
  Level level{&page};
  // Starting with "15-7" gives the level chains from an earlier Init, which the second Init has to
  // replace.
  level.stageIndex = 14;
  level.levelIndex = 6;
  level.Init();
  // Only the address is kept, for the comparison below. The chain may be gone after the next Init,
  // so it must not be dereferenced.
  const BallLine* first = level.ballLines.front().get();
  level.stageIndex = 0;
  level.levelIndex = 3;  // "1-4", two paths
  level.Init();
  const Written want = init(0, 3);
  EXPECT_EQ(level.levelName, want.levelName);
  EXPECT_EQ(level.backgroundScreen, want.backgroundScreen);
  EXPECT_EQ(level.stopScore, want.stopScore);
  EXPECT_EQ(level.repeatOdds, want.repeatOdds);
  ASSERT_EQ(level.ballLines.size(), 2u);
  EXPECT_NE(level.ballLines.front().get(), first) << "the chains are new ones";
  for (size_t path = 0; path < 2; ++path) {
    // Here myIndex is the chain's own field, unlike in Written, where it is counted up.
    EXPECT_EQ(level.ballLines[path]->myIndex, static_cast<int32_t>(path));
    EXPECT_EQ(level.ballLines[path]->numBallsStartPct, want.numBallsStartPct[path]);
    EXPECT_EQ(level.ballLines[path]->rootMovie.get(), &page);
  }
}

}  // namespace
}  // namespace game::test
