// The level-select road: six map pages of road entries, one per level of the catalogue.
#include "game/base/LevelConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/levels/Levels.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

// The numbers of a road entry; an unreadable field makes the entry empty.
std::vector<double> numbers(const std::string& entry) {
  std::vector<double> out;
  size_t start = 0;
  while (start <= entry.size()) {
    size_t end = entry.find('|', start);
    if (end == std::string::npos) end = entry.size();
    const std::string field = entry.substr(start, end - start);
    char* stop = nullptr;
    const double value = std::strtod(field.c_str(), &stop);
    if (field.empty() || *stop != '\0') return {};
    out.push_back(value);
    start = end + 1;
  }
  return out;
}

using LevelConfigTest = GameTest;

TEST_F(LevelConfigTest, ProgressIsUnsetAndTheMapEmptyUntilStartUp) {
  EXPECT_EQ(LevelConfig::unlock_level, -1);
  EXPECT_EQ(LevelConfig::current_level, -1);
  EXPECT_EQ(LevelConfig::before_level, -1);
  EXPECT_EQ(LevelConfig::total_level, 0);
  EXPECT_EQ(LevelConfig::min_level, 0);
  EXPECT_TRUE(LevelConfig::map.empty());
}

TEST_F(LevelConfigTest, SixPagesHoldOneRoadEntryForEveryLevel) {
  LevelConfig::init();
  LevelConfig::init();  // built, not added to
  const auto& map = LevelConfig::map;
  ASSERT_EQ(map.size(), 6u);

  const struct {
    size_t size;
    const char* first;
    const char* last;
  } pages[] = {
      {12, "72.3|160.5|114.8|157.5|136.3|155.5", "397.3|598.5"},
      {15, "120.4|220.6|155.8|194.6|171.8|180", "119.4|646.6"},
      {14, "372.4|165|328.8|149|310.8|139.6|290.4|136.6", "334.8|654.6"},
      {14, "101.8|157|143.2|143.5|161.8|133.6|181.2|132.5", "168.2|657.6"},
      {9, "313.2|144|268.8|136|245.2|135.6|225.2|139|208.2|152", "318.2|628.6"},
      {14, "83.25|152|124.75|141|146.75|140|167.75|141", "78.75|298"},
  };
  size_t total = 0;
  for (size_t p = 0; p < map.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    ASSERT_EQ(map[p].size(), pages[p].size);
    EXPECT_EQ(map[p].front(), pages[p].first);
    EXPECT_EQ(map[p].back(), pages[p].last);
    for (size_t i = 0; i < map[p].size(); ++i) {
      const std::vector<double> v = numbers(map[p][i]);
      SCOPED_TRACE(map[p][i]);
      // The tile and its road dots in pairs; the road stops at the end of the page.
      if (i + 1 == map[p].size()) {
        EXPECT_EQ(v.size(), 2u);
      } else {
        EXPECT_GE(v.size(), 4u);
        EXPECT_EQ(v.size() % 2, 0u);
      }
      for (size_t k = 0; k < v.size(); ++k) {
        EXPECT_GT(v[k], 0);
        EXPECT_LT(v[k], k % 2 == 0 ? 480 : 800);
      }
    }
    total += map[p].size();
  }
  EXPECT_EQ(total, Levels().levelList.size());
  EXPECT_EQ(map[2][40 - 28], "426.8|614.06|392.4|638|377.8|649.6");
}

}  // namespace
}  // namespace game::test
