// Every level of the catalogue starts headless through the loading overlay and plays with
// balls on all of its chains.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/json.h"
#include "game/levels/Levels.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class EveryLevel : public scenario::ScenarioRun, public ::testing::WithParamInterface<std::string> {};

// Runs the game as its own process for 300 frames with a fixed seed, then judges the level by the
// state dumped at the end. GetParam() is the level's name as the catalogue lists it.
TEST_P(EveryLevel, LoadsAndPlaysWithBallsOnEveryChain) {
  ASSERT_EQ(game("--headless --no-render --seed 3 --frames 300 --level " + GetParam() + " --dump-state end.json"), 0)
      << err();
  // A logged error need not change the exit status, so the output is searched as well.
  EXPECT_EQ(err().find("[error]"), std::string::npos) << err();
  const scenario::Dump dump = json("end.json");
  const scenario::Dump level = dump.get("game")->get("level");
  EXPECT_EQ(*level->get("levelName")->asText(), GetParam());
  EXPECT_TRUE(*level->get("levelLoaded")->asBool());
  const auto& chains = *level->get("chains")->asArray();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(chains.empty());
  for (const scenario::Dump& chain : chains) {
    EXPECT_GT(*chain.get("waypoints")->asInt(), 0) << "chain " << *chain.get("myIndex")->asInt();
    EXPECT_FALSE(chain.get("balls")->asArray()->empty()) << "chain " << *chain.get("myIndex")->asInt();
  }
  EXPECT_FALSE(level->get("shooters")->asArray()->empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryLevel, ::testing::ValuesIn(game::Levels().levelList),
                         [](const auto& info) {
                           std::string name = "level_" + info.param;
                           // Test names may hold only letters, digits and underscores, so level
                           // 1-1 becomes level_1_1.
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
