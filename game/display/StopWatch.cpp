/*
 * Measures play time as the difference between the engine clock and a start mark. Start sets the
 * mark and has a child timer send "tick", which Answer routes to tick to refresh elapsedTime.
 * Pause leaves that timer looping and only makes tick idle, whereas Stop clears it.
 */
#include "game/display/StopWatch.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

double StopWatch::nowMs() const { return scene().time() * 1000.0; }

void StopWatch::makeTimer() {
  engine::GameObject obj;
  if (!Time_link.empty()) obj = scene().instantiate(Time_link, gameObject());
  IntervalTimer* timer = obj ? obj.getComponentInChildren<IntervalTimer>() : nullptr;
  if (obj && !timer) {
    // The object made from the template is kept and given a timer, so the watch still runs.
    engine::log::error("StopWatch: template " + Time_link + " has no IntervalTimer");
    timer = &obj.addComponent<IntervalTimer>();
  }
  if (!obj) {
    obj = scene().createObject("", gameObject());
    timer = &obj.addComponent<IntervalTimer>();
  }
  obj.setName("Timer_" + std::to_string(IntervalTimer::ID));
  TimeObj = timer;
}

void StopWatch::Start() {
  if (timing) return;
  if (isPaused) {
    // Moves the mark past the pause: with 5000 ms measured and the clock at 20000, it becomes
    // 15000, and a tick at 20100 gives 5100.
    startTime = nowMs() - elapsedTime;
  } else {
    if (!TimeObj) makeTimer();
    TimeObj->ClearInterval();
    TimeObj->StartIntervalLoop("tick", nullptr, gameObject(), 0.1, 0);
    startTime = nowMs();
  }
  timing = true;
  isPaused = false;
}

void StopWatch::tick() {
  // Between ticks elapsedTime stands still, so a pause keeps the value of the last tick.
  if (timing) elapsedTime = nowMs() - startTime;
}

void StopWatch::Stop() {
  timing = false;
  isPaused = false;
  if (TimeObj) TimeObj->ClearInterval();
}

void StopWatch::Pause() {
  if (timing) {
    timing = false;
    isPaused = true;
  }
}

bool StopWatch::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<StopWatch> table{
      {"tick", [](StopWatch& w, const engine::Params&) { w.tick(); }},
  };
  return table.call(*this, name, params);
}

}  // namespace game
