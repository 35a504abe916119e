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
#include "tests/scenario/scenario_fixture.h"

namespace {

using app::ScriptCommand;

struct Target {
  float x = 0, y = 0;
  double score = -1;
};

double real(const engine::Json& j, const char* key) {
  const engine::Json* v = j.get(key);
  if (const double* d = v ? v->asReal() : nullptr) return *d;
  if (const int64_t* i = v ? v->asInt() : nullptr) return static_cast<double>(*i);
  return 0;
}
bool flag(const engine::Json& j, const char* key) {
  const engine::Json* v = j.get(key);
  const bool* b = v ? v->asBool() : nullptr;
  return b && *b;
}

// Picks where the active shooter should fire: a ball of its colour with a free line of sight,
// best one in a run of its colour and near the hole.
class AimingPlayer {
 public:
  // The next commands; nullopt once the level is decided.
  std::optional<std::vector<ScriptCommand>> decide(const engine::Json& game) {
    const engine::Json* level = game.get("level");
    if (!level || flag(*level, "loseLevel")) return std::nullopt;
    if (flag(*level, "youWin")) {
      if (flag(*game.get("windows"), "complete")) return std::nullopt;
      return std::vector{frames(10)};
    }
    const engine::Json* shooter = nullptr;
    const engine::Json* other = nullptr;
    for (const engine::Json& s : *level->get("shooters")->asArray()) (flag(s, "active") ? shooter : other) = &s;
    if (!shooter || shooter->get("ballColor")->isNull() || flag(*shooter, "Out")) return std::vector{frames(2)};

    const float sx = static_cast<float>(real(*shooter, "x")), sy = static_cast<float>(real(*shooter, "y"));
    const int64_t colour = *shooter->get("ballColor")->asInt();
    Target best = pick(*level, sx, sy, colour, true);
    if (best.score < 0 && other && !switched_) {
      switched_ = true;
      return std::vector{tap(static_cast<float>(real(*other, "x")), static_cast<float>(real(*other, "y"))),
                         frames(2)};
    }
    if (best.score < 0) best = pick(*level, sx, sy, colour, false);
    if (best.score < 0) return std::vector{frames(4)};
    switched_ = false;
    const float distance = std::hypot(best.x - sx, best.y - sy);
    return std::vector{tap(best.x, best.y), frames(2 * std::ceil(distance / 25) + 4)};
  }

 private:
  static ScriptCommand frames(double n) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Frames;
    c.number = n;
    return c;
  }
  static ScriptCommand tap(float x, float y) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Tap;
    c.x = std::round(x);
    c.y = std::round(y);
    return c;
  }

  struct Seen {
    float x, y;
    int64_t colour;
    int run;
    double progress;
  };

  static std::vector<Seen> balls(const engine::Json& level) {
    std::vector<Seen> out;
    for (const engine::Json& chain : *level.get("chains")->asArray()) {
      const auto& list = *chain.get("balls")->asArray();
      const double length = std::max(1.0, real(chain, "waypoints"));
      const size_t first = out.size();
      for (const engine::Json& b : list) {
        out.push_back({static_cast<float>(real(b, "x")), static_cast<float>(real(b, "y")),
                       *b.get("color")->asInt(), 1, real(b, "waypoint") / length});
      }
      // Runs of one colour whose balls touch.
      for (size_t i = first; i < out.size();) {
        size_t j = i + 1;
        while (j < out.size() && out[j].colour == out[i].colour &&
               std::hypot(out[j].x - out[j - 1].x, out[j].y - out[j - 1].y) < 40) {
          ++j;
        }
        for (size_t k = i; k < j; ++k) out[k].run = static_cast<int>(j - i);
        i = j;
      }
    }
    return out;
  }

  static Target pick(const engine::Json& level, float sx, float sy, int64_t colour, bool sameColourOnly) {
    const std::vector<Seen> all = balls(level);
    Target best;
    for (const Seen& b : all) {
      if (b.y < 90 || b.y > 790 || b.x < 10 || b.x > 470) continue;
      if (sameColourOnly && b.colour != colour) continue;
      if (!clearLine(all, sx, sy, b)) continue;
      const double score = (b.colour == colour ? 1000.0 * b.run : 0) + 100 * b.progress;
      if (score > best.score) best = {b.x, b.y, score};
    }
    return best;
  }

  // No other ball lies across the shot's way to `target`.
  static bool clearLine(const std::vector<Seen>& all, float sx, float sy, const Seen& target) {
    const float dx = target.x - sx, dy = target.y - sy;
    const float length = std::hypot(dx, dy);
    if (length < 1) return false;
    for (const Seen& o : all) {
      if (&o == &target) continue;
      const float t = ((o.x - sx) * dx + (o.y - sy) * dy) / length;
      if (t <= 0 || t >= length - 30) continue;
      const float off = std::abs((o.x - sx) * dy - (o.y - sy) * dx) / length;
      if (off < 38) return false;
    }
    return true;
  }

  bool switched_ = false;
};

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
  EXPECT_TRUE(flag(*won.get("windows"), "complete"));
  EXPECT_FALSE(flag(*won.get("windows"), "over"));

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
