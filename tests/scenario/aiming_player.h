#pragma once
// A small aiming player for scenario runs: reads the state dump of a running level and answers
// with the next taps and waits, fired at balls of the shooter's colour with a free line of sight.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/application.h"
#include "engine/data/json.h"

namespace scenario {

using app::ScriptCommand;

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
// Whether the dump's list of open windows holds one made from `templateName`.
inline bool windowOpen(const engine::Json& game, const char* templateName) {
  const engine::Json* list = game.get("windows");
  if (!list || !list->asArray()) return false;
  for (const engine::Json& w : *list->asArray()) {
    const engine::Json* name = w.get("name");
    if (name && name->asText() && *name->asText() == templateName) return true;
  }
  return false;
}

struct Target {
  float x = 0, y = 0;
  double score = -1;
};

// Picks where the active shooter should fire: a ball of its colour with a free line of sight,
// best one in a run of its colour and near the hole.
class AimingPlayer {
 public:
  // The next commands; nullopt once the level is decided.
  std::optional<std::vector<ScriptCommand>> decide(const engine::Json& game) {
    const engine::Json* level = game.get("level");
    if (!level || flag(*level, "loseLevel")) return std::nullopt;
    if (flag(*level, "youWin")) {
      if (windowOpen(game, "CompleteWin")) return std::nullopt;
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

}  // namespace scenario
