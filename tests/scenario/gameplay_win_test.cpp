// A small aiming player wins the test level in-process, writing down its taps as a script; the
// game then replays that script headless and must reach the same win, tick for tick.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/data/json.h"
#include "game/shell/GameScene.h"
#include "game/shell/GameStateDump.h"
#include "tests/scenario/aiming_player.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using app::ScriptCommand;
using scenario::AimingPlayer;
using scenario::flag;
using scenario::real;

std::string scriptText(const std::vector<ScriptCommand>& commands) {
  std::string out = "# Written by the aiming player of gameplay_win_test.\n";
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case ScriptCommand::Kind::Frames: out += "frames " + std::to_string(static_cast<long>(c.number)); break;
      case ScriptCommand::Kind::Tap:
        out += "tap " + std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y));
        break;
      case ScriptCommand::Kind::Dump: out += "dump " + c.text; break;
      default: ADD_FAILURE() << "the player only taps, waits and dumps";
    }
    out += "\n";
  }
  return out;
}

class GameplayWin : public scenario::ScenarioRun {};

TEST_F(GameplayWin, AnAimingPlayerWinsAndTheScriptOfItsTapsReplaysTheSameWin) {
  const std::string data = (dir / "inprocess").string();
  std::vector<std::string> args{"pelorinta", "--headless", "--no-render", "--level", "test", "--seed", "5",
                                "--data-dir", data, "--frames", "40000"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());

  std::vector<ScriptCommand> written;
  engine::Json won;
  game::ResetGameStatics();  // as a fresh process starts
  {
    app::Session session(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(session.failed());
    AimingPlayer player;
    std::vector<ScriptCommand> first{ScriptCommand{ScriptCommand::Kind::Frames, 90, 0, 0, "", 0}};
    auto take = [&](const std::vector<ScriptCommand>& chunk) {
      session.script().append(chunk);
      written.insert(written.end(), chunk.begin(), chunk.end());
      long calls = 0;  // frames the chunk covers: a tap takes two, `frames N` N
      for (const ScriptCommand& c : chunk) calls += c.kind == ScriptCommand::Kind::Tap ? 2 : static_cast<long>(c.number);
      return calls;
    };
    long left = take(first);
    int shots = 0;
    while (session.frame()) {
      if (--left > 0) continue;
      const engine::Json game = game::DumpGameState(session.scene());
      auto next = player.decide(game);
      if (!next) {
        won = game;
        break;
      }
      shots += next->front().kind == ScriptCommand::Kind::Tap;
      left = take(*next);
    }
    ASSERT_TRUE(won.isObject()) << "the run ended before the level was decided";
    ASSERT_TRUE(flag(*won.get("level"), "youWin")) << "lost after " << shots << " taps at score "
                                                   << real(won, "score");
  }
  const engine::Json& level = *won.get("level");
  EXPECT_GE(real(level, "levelPoints"), real(level, "stopScore"));
  for (const engine::Json& chain : *level.get("chains")->asArray()) EXPECT_TRUE(chain.get("balls")->asArray()->empty());
  EXPECT_TRUE(scenario::windowOpen(won, "CompleteWin"));
  EXPECT_FALSE(scenario::windowOpen(won, "OverWin"));

  written.push_back(ScriptCommand{ScriptCommand::Kind::Dump, 0, 0, 0, "win.json", 0});
  {
    std::ofstream(dir / "win.script") << scriptText(written);
  }
  ASSERT_EQ(game("--headless --no-render --level test --seed 5 --script win.script"), 0) << err();
  const engine::Json replay = json("win.json");
  ASSERT_TRUE(replay.get("game"));
  EXPECT_EQ(replay.get("game")->dump(), won.dump()) << "the replay went another way";
}

}  // namespace
