// Plays the built-in test level headless by script and reads its dumps and screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/json.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "tests/scenario/scenario_fixture.h"

namespace {


class GameplayScenario : public scenario::ScenarioRun {
 protected:
  // Returns the dump's "game" member, not the level itself; callers take "level" from it.
  scenario::Dump level(const std::string& name) {
    return json(name).get("game");
  }
  // Adds up the balls of all chains, so 0 means that every chain is empty.
  static int64_t balls(const scenario::Dump& game) {
    int64_t n = 0;
    for (const scenario::Dump& c : *game.get("level")->get("chains")->asArray()) {
      n += static_cast<int64_t>(c.get("balls")->asArray()->size());
    }
    return n;
  }
  // Dereferences unchecked, as does flag below: a Dump without the key, or with another kind of
  // value, throws an error naming the path.
  static int64_t integer(const scenario::Dump& j, const char* key) { return *j.get(key)->asInt(); }
  static bool flag(const scenario::Dump& j, const char* key) { return *j.get(key)->asBool(); }

};

TEST_F(GameplayScenario, AimingAndFiringClearsRunsAndTheScoreRises) {
  // Drawing a whole game offscreen is slow (more so under the sanitizers): play it undrawn, and
  // take the picture of the board from a short drawn run. The taps are fixed; the seed is one
  // whose colours put runs where they land.
  ASSERT_EQ(game("--headless --no-render --level test --seed 1 " + script("gameplay_aim.script")), 0) << err();
  const scenario::Dump intro = level("intro.json");
  EXPECT_EQ(integer(intro, "GAME_STATE"), 3);
  EXPECT_EQ(*intro.get("level")->get("levelName")->asText(), "test");
  EXPECT_TRUE(flag(*intro.get("level"), "allIntrosDone"));
  EXPECT_GT(balls(intro), 0);
  const auto& shooters = *intro.get("level")->get("shooters")->asArray();
  // Both shooters are indexed next, so the test must stop here on any other count.
  ASSERT_EQ(shooters.size(), 2u);
  EXPECT_TRUE(flag(shooters[0], "active"));
  EXPECT_FALSE(flag(shooters[1], "active"));

  const scenario::Dump later = level("after30.json");
  EXPECT_GT(integer(later, "score"), 0) << "runs were cleared";
  // Only one level has been played, so its points make up the whole score.
  EXPECT_EQ(integer(later, "score"), integer(*later.get("level"), "levelPoints"));
  EXPECT_EQ(integer(later, "highscore"), integer(later, "score")) << "no best yet: the best follows the score";
  // Compares the same shooter in two dumps of one run; `shooters` still refers into `intro`.
  EXPECT_NE(*shooters[0].get("rotation")->asReal(), *(*later.get("level")->get("shooters")->asArray())[0]
                                                        .get("rotation")->asReal())
      << "the shooter turned to aim";

  // The board: the track's brown, the shooters' teal, the balls' colours, the header.
  ASSERT_EQ(game("--headless --level test --seed 5 --frames 240 --screenshot playing.png"), 0) << err();
  auto shot = engine::loadPng(dir / "playing.png");
  ASSERT_TRUE(shot);
  // Channel 0 is red, in the top byte (shift 24), and channel 2 is blue (shift 8). The lowest byte
  // is not read.
  auto channel = [&](int x, int y, int c) { return static_cast<int>((shot->pixel(x, y) >> (24 - 8 * c)) & 0xff); };
  EXPECT_LT(channel(200, 240, 2), channel(200, 240, 0)) << "track or ball on the middle row, not sand";
  int differs = 0;
  // Sums the differences over three channels, so the result lies between 0 and 765. A gap of 20 in
  // each gives exactly 60 and still fails; 21 in each passes.
  for (int c = 0; c < 3; ++c) differs += std::abs(channel(140, 640, c) - channel(240, 730, c));
  EXPECT_GT(differs, 60) << "the shooter stands out from the sand";
}

// Two dumps of one run are compared: the early one must still have balls and no loss, which shows
// that the loss came about during play and was not there from the start.
TEST_F(GameplayScenario, AFixedAimLosesTheLevelTheChainRunsOutAndGameOverOpens) {
  ASSERT_EQ(game("--headless --no-render --level test --seed 5 " + script("gameplay_loss.script")), 0) << err();
  const scenario::Dump early = level("after30.json");
  const scenario::Dump end = level("end.json");
  EXPECT_FALSE(flag(*early.get("level"), "loseLevel"));
  EXPECT_GT(balls(early), 0);
  EXPECT_GT(integer(end, "score"), integer(early, "score"));
  EXPECT_TRUE(flag(*end.get("level"), "loseLevel"));
  EXPECT_FALSE(flag(*end.get("level"), "youWin"));
  EXPECT_EQ(balls(end), 0) << "every ball ran into the hole";
  // Exactly one window may be open, which also makes the at(0) below valid.
  ASSERT_EQ(end.get("windows")->asArray()->size(), 1u);
  const scenario::Dump window = end.get("windows")->asArray()->at(0);
  EXPECT_EQ(*window.get("name")->asText(), "OverWin");
  EXPECT_LT(integer(window, "Id"), 20) << "a number from the pool";
}

// The window list is checked along with isPaused in both dumps, so a window left open after
// resuming fails even if the game runs on.
TEST_F(GameplayScenario, ThePauseButtonOpensThePauseWindowAndResumeClosesIt) {
  ASSERT_EQ(game("--headless --no-render --level test --seed 5 " + script("gameplay_pause.script")), 0) << err();
  const scenario::Dump paused = level("paused.json");
  EXPECT_TRUE(flag(paused, "isPaused"));
  ASSERT_EQ(paused.get("windows")->asArray()->size(), 1u);
  EXPECT_EQ(*(*paused.get("windows")->asArray())[0].get("name")->asText(), "PauseWin");
  const scenario::Dump resumed = level("resumed.json");
  EXPECT_FALSE(flag(resumed, "isPaused"));
  EXPECT_TRUE(resumed.get("windows")->asArray()->empty());
}

TEST_F(GameplayScenario, UnknownLevelNameStopsWithStatusTwo) {
  // The exact status matters: a crash or a general failure with another code does not count as the
  // rejected option.
  EXPECT_EQ(game("--headless --level nowhere"), 2);
  EXPECT_NE(err().find("--level"), std::string::npos) << err();
}

}  // namespace
