// The decorations change nothing of the game: a seeded scripted game leaves the same game state
// with them and without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "tests/scenario/aiming_player.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class EffectsReplay : public scenario::ScenarioRun {
 protected:
  // Whether any object of the dump carries one of the decorations.
  static bool decorated(const scenario::Dump& dump) {
    for (const scenario::Dump& o : *dump.get("objects")->asArray()) {
      for (const scenario::Dump& c : *o.get("components")->asArray()) {
        const std::string name = *c.asText();
        if (name == "TrailLine1" || name == "TrailLine_style" || name == "Effect_starDis" ||
            name == "Effect_RowBomb" || name == "Effect_StarRadius") {
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(EffectsReplay, ASeededGamePlaysTheSameWithAndWithoutTheEffects) {
  // The aiming player clears runs all along, so trails and sparks are about at most dumps.
  scenario::AimedGame played = scenario::playAimed(
      {"--headless", "--no-render", "--level", "test", "--seed", "5", "--data-dir", (dir / "inprocess").string(),
       "--frames", "40000"},
      4);
  ASSERT_GT(played.taps, 8);
  std::ofstream(dir / "aimed.script") << scenario::scriptText(played.script);
  const std::string run = "--headless --no-render --level test --seed 5 --script aimed.script";
  const int dumps = played.taps / 4;

  ASSERT_EQ(game(run), 0) << err();
  std::vector<scenario::Dump> with;
  bool seen = false;
  for (int i = 1; i <= dumps; ++i) {
    with.push_back(json("dump_" + std::to_string(i) + ".json"));
    seen = seen || decorated(with.back());
  }
  EXPECT_TRUE(seen) << "the effects were on: some dump shows one";

  std::filesystem::remove_all(dir / "data");  // the first run's win is saved: start afresh
  ASSERT_EQ(game(run + " --no-effects"), 0) << err();
  for (int i = 1; i <= dumps; ++i) {
    const std::string name = "dump_" + std::to_string(i) + ".json";
    const scenario::Dump without = json(name);
    EXPECT_FALSE(decorated(without)) << name;
    EXPECT_EQ(with[i - 1].get("game").json().dump(), without.get("game").json().dump()) << name;
  }
  EXPECT_GT(*with.back().get("game")->get("score")->asInt(), 0) << "runs were cleared along the way";
}

}  // namespace
