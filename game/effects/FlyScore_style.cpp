/*
 * Flies a number between two points with a timer and two splines, one for each design axis. init
 * sets the digits, builds the curve and starts the timer, which calls back by name through Answer:
 * OnMoveFonting for the steps, with the progress in "Percent", and OnMoveFontComplete at the end.
 * Completion releases the timer, sends the score event and disposes of the sprite, in that order.
 */
#include "game/effects/FlyScore_style.h"

#include <algorithm>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/display/GameScoreScript.h"
#include "game/display/IntervalTimer.h"
#include "game/effects/Effect_Spawn.h"
#include "game/base/CoordinateSystem.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

constexpr float kShortestFlight = 0.4f;  // seconds

}  // namespace

void FlyScore_style::init(int score, engine::Vec3 b_pos, engine::Vec3 e_pos, const engine::Params& Para2) {
  Score = score;
  if (GameScoreScript* txt = Txt.get()) {
    if (txt->NumList.empty()) txt->init();  // a second start reuses the digit positions
    txt->setNumber(Score);
  }

  const float maxTime = Para2 ? static_cast<float>(Para2->getReal("maxTime", 1)) : 1.0f;
  const float delay = Para2 ? static_cast<float>(Para2->getReal("delay", 0)) : 0.0f;
  engine::Random& rng = engine::random();
  const float a = rng.range(0.0f, 2.0f);

  float flight = maxTime * engine::distance(b_pos, e_pos) * 0.25f;
  // The cap comes last, so a maxTime below 0.4 still wins. With maxTime 1, a distance of 1 gives
  // 0.25, raised to 0.4; 2 gives 0.5; 10 gives 2.5, cut to 1.
  flight = std::max(flight, kShortestFlight);
  flight = std::min(flight, maxTime);

  const engine::Vec3 begin = CoordinateSystem::WorldToDesign(b_pos);
  const engine::Vec3 end = CoordinateSystem::WorldToDesign(e_pos);
  const float p1 = begin.x, q1 = begin.y, p3 = end.x, q3 = end.y;
  // Separate draws for x and y bend the path instead of only stretching it. For p1 = 100 and p3 =
  // 300, r = 0 puts the middle key at 96, r = 0.2 at 56 and r = -0.2 at 136.
  const float r = rng.range(-0.2f, 0.2f);
  const float s = rng.range(-0.2f, 0.2f);
  // The middle keys stand near or beyond the start, away from the end: the number swings back.
  spX = Spline(p1, p3 + (p1 - p3) * (r + 1.02f), p3);
  spY = Spline(q1, q3 + (q1 - q3) * (s + 1.04f), q3);

  engine::Params para = engine::makeParams({{"endX", double{p3}},
                                            {"endY", double{q3}},
                                            {"angle", double{a}},
                                            {"c_size", false},
                                            {"c_alpha", false},
                                            {"c_rotation", false}});

  if (!moving2) moving2 = MakeTimer(gameObject(), TimerLink);
  // Also a timer still flying an earlier start: a start must begin unanchored.
  moving2->ClearInterval();

  // Placed before the timer starts, so the number already stands at its start during a delay.
  SetDesignPosition(p1, q1);
  moving2->StartIntervalLoopInTimer("OnMoveFonting", para, gameObject(), "OnMoveFontComplete", nullptr,
                                    flight, delay);
}

void FlyScore_style::OnMoveFonting(const engine::Params& Para) {
  if (!Para || spX.keys.empty() || spY.keys.empty()) return;
  const float t = static_cast<float>(Para->getReal("Percent"));
  SetDesignPosition(spX.getPoint(t), spY.getPoint(t));
  // Size runs from 1 to MaxScale: with 0.8, halfway gives 0.9. Alpha follows the same value and
  // changes only when c_size is set too. init turns all three flags off, so its flights change
  // only the position.
  if (Para->getBool("c_size")) {
    const float size = 1 - t * (1 - MaxScale);
    scale(size);
    if (Para->getBool("c_alpha")) alpha(size);
  }
  if (Para->getBool("c_rotation")) {
    const float a = static_cast<float>(Para->getReal("angle"));
    gameObject().setRotation(t * (1 - 2 * a) * 90);
  }
}

void FlyScore_style::OnMoveFontComplete(const engine::Params& Para) {
  if (IntervalTimer* timer = moving2.get()) timer->ClearInterval();
  // With null Para the number stays where its last step left it.
  if (Para) {
    SetDesignPosition(static_cast<float>(Para->getReal("endX")), static_cast<float>(Para->getReal("endY")));
  }
  scale(MaxScale);
  if (IntervalTimer* timer = moving2.get()) timer->Dispose();
  moving2.reset();
  // Sent before Dispose, while the sprite still exists, and after moving2 is emptied, so Dispose
  // does not handle the timer again.
  dispatchEvent(GameEvent::FLY_SCORE_END, std::make_shared<FlyEvent>(Score));
  Dispose();
}

// Also covers a removal in mid-flight, when the timer is still held and has to go with the number.
void FlyScore_style::Dispose() {
  if (IntervalTimer* timer = moving2.get()) timer->Dispose();
  moving2.reset();
  Txt.reset();
  Sprite::Dispose();
}

bool FlyScore_style::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<FlyScore_style> table{
      {"OnMoveFonting", [](FlyScore_style& f, const engine::Params& p) { f.OnMoveFonting(p); }},
      {"OnMoveFontComplete", [](FlyScore_style& f, const engine::Params& p) { f.OnMoveFontComplete(p); }},
      {"Dispose", [](FlyScore_style& f, const engine::Params&) { f.Dispose(); }},
  };
  return table.call(*this, name, params) || Sprite::Answer(name, params);
}

}  // namespace game
