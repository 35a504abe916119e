// A whole first session on an empty data folder: menu, map, level 1-1 played to a win (or a
// loss), the result window back to the map, quit; then a second start on the same folder shows
// what the first one saved.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/data/json.h"
#include "game/shell/GameScene.h"
#include "game/shell/GameStateDump.h"
#include "tests/scenario/aiming_player.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

ScriptCommand command(ScriptCommand::Kind kind, double number = 0, float x = 0, float y = 0) {
  ScriptCommand c;
  c.kind = kind;
  c.number = number;
  c.x = x;
  c.y = y;
  return c;
}
// The count `n` is also what Driver::run reads back as the number of session frames to step.
ScriptCommand frames(double n) { return command(ScriptCommand::Kind::Frames, n); }
ScriptCommand tap(float x, float y) { return command(ScriptCommand::Kind::Tap, 0, x, y); }

// Answers a reference into `game`, so that dump has to outlive it. Away from the map there is no
// such member, and a shared empty value stands in, from which integer() reads -99.
const engine::Json& levelSelect(const engine::Json& game) {
  static const engine::Json none;
  const engine::Json* map = game.get("levelSelect");
  return map ? *map : none;
}
// A missing or non-integer member reads as -99, so a comparison fails with a visible number
// instead of a null being dereferenced.
int64_t integer(const engine::Json& j, const char* key) {
  const engine::Json* v = j.get(key);
  return v && v->asInt() ? *v->asInt() : -99;
}

// An object of the dump by its path's end, or null.
const engine::Json* object(const engine::Json& dump, const std::string& pathEnd) {
  // The first match wins, and the pointer is good only as long as `dump` is. The leading slash in
  // a search such as "/1-1/ScoreNum" matters: without it the path of level 11-1 would end the same
  // way. The size test keeps the subtraction from wrapping around on paths shorter than the
  // ending.
  for (const engine::Json& o : *dump.get("objects")->asArray()) {
    const std::string& path = *o.get("path")->asText();
    if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
      return &o;
    }
  }
  return nullptr;
}

class ProgressFlow : public ScenarioRun {
 protected:
  // One in-process session on the run's data folder, driven chunk by chunk.
  class Driver {
   public:
    // `data` has to be the "data" folder inside `dir`, because game() starts the second process
    // with that same folder.
    explicit Driver(const std::string& data)
        : args_{"pelorinta", "--headless", "--no-render", "--seed", "5", "--data-dir", data, "--frames", "60000"} {
      // Each pointer goes into a string held by args_, so args_ must not grow or change once this
      // loop has run.
      for (std::string& a : args_) argv_.push_back(a.data());
      // Both tests may run in one process, where statics left by an earlier session would
      // otherwise leak into this one. It has to come before the session is built.
      game::ResetGameStatics();  // as a fresh process starts
      session_.emplace(static_cast<int>(argv_.size()), argv_.data());
    }
    bool ok() const { return !session_->failed(); }
    // Runs the commands to their end and answers the state dump then.
    engine::Json run(const std::vector<ScriptCommand>& chunk) {
      session_->script().append(chunk);
      long calls = 0;
      // Steps exactly as many frames as the chunk takes: a tap counts as two, anything else as its
      // number. {frames(5), tap(240, 580), frames(90)} gives 5 + 2 + 90 = 97 calls. A command kind
      // that lasts otherwise needs its own count here, or the dump is taken too early or too late.
      for (const ScriptCommand& c : chunk) calls += c.kind == ScriptCommand::Kind::Tap ? 2 : static_cast<long>(c.number);
      // Ends early when the session does; the dump below is then of the scene as it stood.
      for (long i = 0; i < calls && session_->frame(); ++i) {
      }
      return game::DumpGameState(session_->scene());
    }
    void quit() {
      // Runs the session until it reports its end and only then finishes it, so that the next
      // start finds a completed first run on the folder.
      session_->script().append({command(ScriptCommand::Kind::Quit)});
      while (session_->frame()) {
      }
      session_->finish();
    }

   private:
    // Declared in order of dependence: argv_ points into args_, and session_ was given argv_.
    // Destruction goes the other way, so the session is gone before its arguments.
    std::vector<std::string> args_;
    std::vector<char*> argv_;
    std::optional<app::Session> session_;
  };

  // A second start on the same folder, to the map; its dump at the map.
  engine::Json secondStart() {
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the game process opens it. The tap is the one toFirstLevel uses to get from the menu
    // to the map.
    std::ofstream(dir / "second.script") << "frames 5\ntap 240 580\nwait 1.5\ndump second.json\nquit\n";
    EXPECT_EQ(game("--headless --no-render --script second.script"), 0) << err();
    // The Dump is a temporary and json() only refers into it; returning by value copies the tree
    // out in time.
    return json("second.json").json();
  }

  // From the first frame to level 1-1 being played.
  static engine::Json toFirstLevel(Driver& d) {
    const engine::Json atMap = d.run({frames(5), tap(240, 580), frames(90)});
    EXPECT_EQ(*atMap.get("page")->asText(), "LevelPage");
    EXPECT_EQ(integer(levelSelect(atMap), "marker"), 1) << "first launch: the marker on 1-1";
    // This tap picks 1-1 on the map; the 90 frames after it let the level page take over before
    // the dump.
    return d.run({tap(72, 160), frames(90)});
  }
};

TEST_F(ProgressFlow, AWinOfTheFirstLevelWalksTheMarkerAndIsThereOnTheNextStart) {
  {
    Driver d((dir / "data").string());
    ASSERT_TRUE(d.ok());
    engine::Json game = toFirstLevel(d);
    ASSERT_EQ(*game.get("page")->asText(), "MainPage");
    AimingPlayer player;
    // Each turn decides from the latest dump and plays the answer, which gives the next dump. An
    // empty answer ends the loop, and so does the bound of 4000; only the checks below tell a win
    // from a loss.
    for (int moves = 0; moves < 4000; ++moves) {
      auto next = player.decide(game);
      if (!next) break;
      game = d.run(*next);
    }
    ASSERT_TRUE(flag(*game.get("level"), "youWin")) << "the player lost at score " << real(game, "score");
    ASSERT_TRUE(openWindow(game, "CompleteWin"));

    // The result window gets 300 frames before the tap that leaves it, then the map gets 90 to
    // open.
    const engine::Json back = d.run({frames(300), tap(240, 552), frames(90)});
    ASSERT_EQ(*back.get("page")->asText(), "LevelPage");
    EXPECT_EQ(integer(levelSelect(back), "marker"), 1) << "the marker starts on the level just won";
    EXPECT_FALSE(flag(levelSelect(back), "flipReady")) << "and walks before the map may flip";
    // The earlier dump caught the marker before its walk; 240 more frames must be enough for it to
    // arrive on 2.
    const engine::Json walked = d.run({frames(240)});
    EXPECT_EQ(integer(levelSelect(walked), "marker"), 2);
    EXPECT_TRUE(flag(levelSelect(walked), "flipReady"));
    EXPECT_EQ(integer(*walked.get("progress"), "before_level"), 2);
    d.quit();
  }
  // Only after the block above has closed the first session, so that what is read here came
  // through the data folder and not through memory.
  const engine::Json second = secondStart();
  const engine::Json& progress = *second.get("game")->get("progress");
  EXPECT_EQ(integer(progress, "unlock_level"), 2);
  // Index 0 is level 1-1.
  const int64_t best = *(*progress.get("scores")->asArray())[0].asInt();
  EXPECT_GT(best, 0);
  EXPECT_EQ(integer(levelSelect(*second.get("game")), "marker"), 2) << "no second walk";
  const engine::Json* score = object(second, "/1-1/ScoreNum");
  ASSERT_TRUE(score);
  EXPECT_TRUE(flag(*score, "active")) << "1-1 shows its best score";
  const engine::Json* lock = object(second, "/1-2/Lock");
  ASSERT_TRUE(lock);
  EXPECT_FALSE(flag(*lock, "active")) << "1-2 is open";
}

TEST_F(ProgressFlow, ALossLeavesTheMapAsItWas) {
  {
    Driver d((dir / "data").string());
    ASSERT_TRUE(d.ok());
    engine::Json game = toFirstLevel(d);
    // Nobody shoots: the chain reaches the hole.
    for (int waits = 0; waits < 400 && !openWindow(game, "OverWin"); ++waits) game = d.run({frames(30)});
    ASSERT_TRUE(flag(*game.get("level"), "loseLevel"));
    ASSERT_TRUE(openWindow(game, "OverWin"));
    const engine::Json back = d.run({frames(120), tap(320, 548), frames(90)});  // Back
    ASSERT_EQ(*back.get("page")->asText(), "LevelPage");
    EXPECT_EQ(integer(levelSelect(back), "marker"), 1);
    d.quit();
  }
  const engine::Json second = secondStart();
  const engine::Json& progress = *second.get("game")->get("progress");
  EXPECT_EQ(integer(progress, "unlock_level"), 1);
  EXPECT_EQ(*(*progress.get("scores")->asArray())[0].asInt(), 0);
  const engine::Json* score = object(second, "/1-1/ScoreNum");
  ASSERT_TRUE(score);
  EXPECT_FALSE(flag(*score, "active"));
  const engine::Json* lock = object(second, "/1-2/Lock");
  ASSERT_TRUE(lock);
  EXPECT_TRUE(flag(*lock, "active")) << "1-2 stays locked";
}

}  // namespace
}  // namespace scenario
