#pragma once
// A small aiming player: it plays a level in-process through the program's own session, reading
// the state dump before each decision, and writes its input down as a script that the program
// replays headless, tick for tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/data/json.h"
#include "game/shell/GameScene.h"
#include "game/shell/GameStateDump.h"

namespace scenario {

using app::ScriptCommand;

struct Target {
  float x = 0, y = 0;
  double score = -1;
};

inline double real(const engine::Json& j, const char* key) {
  const engine::Json* v = j.get(key);
  if (const double* d = v ? v->asReal() : nullptr) return *d;
  if (const int64_t* i = v ? v->asInt() : nullptr) return static_cast<double>(*i);
  return 0;
}
inline bool flag(const engine::Json& j, const char* key) {
  const engine::Json* v = j.get(key);
  const bool* b = v ? v->asBool() : nullptr;
  return b && *b;
}

// Whether a window made from template `name` is open in a `game` dump.
inline bool openWindow(const engine::Json& game, const std::string& name) {
  const engine::Json* windows = game.get("windows");
  if (!windows || !windows->isArray()) return false;
  for (const engine::Json& w : *windows->asArray()) {
    if (const std::string* n = w.get("name") ? w.get("name")->asText() : nullptr; n && *n == name) return true;
  }
  return false;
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
      if (openWindow(game, "CompleteWin")) return std::nullopt;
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

inline std::string scriptText(const std::vector<ScriptCommand>& commands) {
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


struct AimedGame {
  std::vector<ScriptCommand> script;  // everything the player did, from the first frame
  engine::Json end;                   // the `game` dump when the level was decided
  int taps = 0;
};

// Plays the program started with `args` (its own options, --frames among them as a bound) until
// the level is decided. `every` > 0 asks for a dump command "dump_<n>.json" after every `every`
// taps, in the script only.
inline AimedGame playAimed(std::vector<std::string> args, int every = 0) {
  AimedGame out;
  game::ResetGameStatics();  // as a fresh process starts
  args.insert(args.begin(), "pelorinta");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  app::Session session(static_cast<int>(argv.size()), argv.data());
  if (session.failed()) return out;
  AimingPlayer player;
  auto take = [&](const std::vector<ScriptCommand>& chunk) {
    session.script().append(chunk);
    out.script.insert(out.script.end(), chunk.begin(), chunk.end());
    long calls = 0;  // frames the chunk covers: a tap takes two, `frames N` N
    for (const ScriptCommand& c : chunk) calls += c.kind == ScriptCommand::Kind::Tap ? 2 : static_cast<long>(c.number);
    return calls;
  };
  long left = take({ScriptCommand{ScriptCommand::Kind::Frames, 90, 0, 0, "", 0}});
  while (session.frame()) {
    if (--left > 0) continue;
    const engine::Json game = game::DumpGameState(session.scene());
    auto next = player.decide(game);
    if (!next) {
      out.end = game;
      break;
    }
    if (next->front().kind == ScriptCommand::Kind::Tap) {
      ++out.taps;
      if (every > 0 && out.taps % every == 0) {
        out.script.push_back(ScriptCommand{ScriptCommand::Kind::Dump, 0, 0, 0,
                                           "dump_" + std::to_string(out.taps / every) + ".json", 0});
      }
    }
    left = take(*next);
  }
  return out;
}

}  // namespace scenario
