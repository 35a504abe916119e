// A small aiming player wins the test level in-process, writing down its taps as a script; the
// game then replays that script headless and must reach the same win, tick for tick.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenario/aiming_player.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class GameplayWin : public scenario::ScenarioRun {};

TEST_F(GameplayWin, AnAimingPlayerWinsAndTheScriptOfItsTapsReplaysTheSameWin) {
  scenario::AimedGame played = scenario::playAimed(
      {"--headless", "--no-render", "--level", "test", "--seed", "5", "--data-dir", (dir / "inprocess").string(),
       "--frames", "40000"});
  const engine::Json& won = played.end;
  ASSERT_TRUE(won.isObject()) << "the run ended before the level was decided";
  ASSERT_TRUE(scenario::flag(*won.get("level"), "youWin"))
      << "lost after " << played.taps << " taps at score " << scenario::real(won, "score");
  const engine::Json& level = *won.get("level");
  EXPECT_GE(scenario::real(level, "levelPoints"), scenario::real(level, "stopScore"));
  for (const engine::Json& chain : *level.get("chains")->asArray()) EXPECT_TRUE(chain.get("balls")->asArray()->empty());
  EXPECT_TRUE(scenario::openWindow(won, "CompleteWin"));
  EXPECT_FALSE(scenario::openWindow(won, "OverWin"));

  played.script.push_back(app::ScriptCommand{app::ScriptCommand::Kind::Dump, 0, 0, 0, "win.json", 0});
  std::ofstream(dir / "win.script") << scenario::scriptText(played.script);
  ASSERT_EQ(game("--headless --no-render --level test --seed 5 --script win.script"), 0) << err();
  const engine::Json replay = json("win.json").json();
  ASSERT_TRUE(replay.get("game"));
  EXPECT_EQ(replay.get("game")->dump(), won.dump()) << "the replay went another way";
}

}  // namespace
