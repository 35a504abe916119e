// The decorations change nothing of the game: a seeded scripted game leaves the same game state
// with them and without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/json.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class EffectsReplay : public scenario::ScenarioRun {
 protected:
  // Whether any object of the dump carries one of the decorations.
  static bool decorated(const engine::Json& dump) {
    for (const engine::Json& o : *dump.get("objects")->asArray()) {
      for (const engine::Json& c : *o.get("components")->asArray()) {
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
  const std::string run = "--headless --no-render --level test --seed 5 " + script("gameplay_aim.script");
  const char* const dumps[] = {"intro.json", "after10.json", "after30.json"};

  ASSERT_EQ(game(run), 0) << err();
  std::vector<engine::Json> with;
  bool seen = false;
  for (const char* d : dumps) {
    with.push_back(json(d));
    seen = seen || decorated(with.back());
  }
  EXPECT_TRUE(seen) << "the effects were on: some dump shows one";

  ASSERT_EQ(game(run + " --no-effects"), 0) << err();
  for (size_t i = 0; i < std::size(dumps); ++i) {
    const engine::Json without = json(dumps[i]);
    EXPECT_FALSE(decorated(without)) << dumps[i];
    ASSERT_NE(with[i].get("game"), nullptr);
    ASSERT_NE(without.get("game"), nullptr);
    EXPECT_EQ(with[i].get("game")->dump(), without.get("game")->dump()) << dumps[i];
  }
  EXPECT_GT(*with[2].get("game")->get("score")->asInt(), 0) << "runs were cleared along the way";
}

}  // namespace
