/*
 * Measures scene time in the late update and sends a named message with its parameter table when
 * the time is due. The three public starters store the call, target, time and mode through one
 * shared routine; nothing is measured until the first unpaused late update sets LastTime as the
 * anchor. From there an optional delay runs first, then the branch for the mode decides when to
 * call back. Receivers may clear or restart the timer from inside a call, so state is changed
 * before each timed message goes out.
 */
#include "game/display/IntervalTimer.h"

#include "engine/core/static_state.h"
#include "engine/core/clock.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {
namespace {

// Elapsed time a hair short of the limit through rounding counts as due; otherwise the call would
// slip by a whole frame.
bool reached(double elapsed, double limit) { return elapsed >= limit - engine::kTimeSlack; }

}  // namespace

double IntervalTimer::now() const { return scene().time(); }

void IntervalTimer::start(double type, std::string handle, engine::Params para,
                          engine::GameObject target, double time, double delay) {
  updateHandle = std::move(handle);
  updatePara = std::move(para);
  updatetarget = target;
  timeValue = time;
  DelayTime = delay;
  loopType = type;
  Running = true;
}

void IntervalTimer::StartIntervalLoop(std::string OnUpdate, engine::Params OnUpdatePara,
                                      engine::GameObject Target, double time, double delay) {
  start(1, std::move(OnUpdate), std::move(OnUpdatePara), Target, time, delay);
}

void IntervalTimer::StartIntervalOneTime(std::string OnComplete, engine::Params OnCompletePara,
                                         engine::GameObject Target, double time, double delay) {
  // The one call is made through the update name and table.
  start(3, std::move(OnComplete), std::move(OnCompletePara), Target, time, delay);
}

void IntervalTimer::StartIntervalLoopInTimer(std::string OnUpdate, engine::Params OnUpdatePara,
                                             engine::GameObject Target, std::string OnComplete,
                                             engine::Params OnCompletePara, double Limittime,
                                             double delay) {
  start(2, std::move(OnUpdate), std::move(OnUpdatePara), Target, Limittime, delay);
  completeHandle = std::move(OnComplete);
  // Must follow start(), which fills updatePara. A completion sharing that table also receives the
  // last "Percent" written.
  completePara = OnCompletePara ? std::move(OnCompletePara) : updatePara;
}

void IntervalTimer::PauseTimer() {
  // A repeated pause is ignored, so PauseTimes keeps the moment of the first one.
  if (Running && !Pause) {
    PauseTimes = now();
    Pause = true;
  }
}

void IntervalTimer::ResumeTimer() {
  if (Pause) {
    Pause = false;
    // Moves the anchor by the length of the pause: anchored at 10, paused at 12 and resumed at 15
    // gives 13, so 2 s still count as elapsed.
    LastTime += now() - PauseTimes;
  }
}

void IntervalTimer::UpdateTimeValue(double t) {
  // The anchor stays, so cutting 2 s to 1 s when 1.5 s have passed makes the timer due at its next
  // step.
  if (Running) timeValue = t;
}

void IntervalTimer::ChangeCompletePara(const std::string& Key, engine::Value Value) {
  if (!updatePara) {
    engine::log::error("IntervalTimer.ChangeCompletePara: no parameter table for " + Key);
    return;
  }
  updatePara->remove(Key);
  updatePara->set(Key, std::move(Value));
}

double IntervalTimer::GetOnTimeLeftTime() const {
  if (!Running) return 0;
  if (LastTime == 0) return timeValue;
  return std::max(0.0, timeValue - (now() - LastTime));
}

void IntervalTimer::CallBack(std::string callbackType, engine::Params callbackPara) {
  if (callbackType.empty()) return;
  engine::GameObject target = updatetarget;
  // An id of none means no target was given; a set id that tests false means the object no longer
  // exists.
  if (target.id().isNone()) {
    target = gameObject();
  } else if (!target) {
    // The receiver is gone: the timer ends quietly instead of calling into nothing.
    ClearInterval();
    return;
  }
  engine::SendMessage(target, callbackType, callbackPara);
}

void IntervalTimer::ClearInterval() {
  Running = false;
  updateHandle.clear();
  updatetarget = {};
  updatePara = nullptr;
  completeHandle.clear();
  completePara = nullptr;
  LastTime = 0;
  loopType = 0;
  DelayTime = 0;
}

void IntervalTimer::Dispose() {
  ClearInterval();
  gameObject().destroy();
}

bool IntervalTimer::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<IntervalTimer> table{
      {"ClearInterval", [](IntervalTimer& t, const engine::Params&) { t.ClearInterval(); }},
      {"Dispose", [](IntervalTimer& t, const engine::Params&) { t.Dispose(); }},
  };
  return table.call(*this, name, params);
}

void IntervalTimer::onLateUpdate() {
  if (!Running || Pause) return;
  const double t = now();
  if (LastTime == 0) LastTime = t;
  if (DelayTime > 0) {
    if (reached(t - LastTime, DelayTime)) {
      // The next frame anchors the measuring afresh.
      DelayTime = 0;
      LastTime = 0;
    }
    return;
  }
  if (loopType == 1) {
    if (reached(t - LastTime, timeValue)) {
      // Anchored to this frame, not to the exact due time, so overshoot is not made up.
      LastTime = t;
      if (!updateHandle.empty()) CallBack(updateHandle, updatePara);
    }
  } else if (loopType == 2) {
    const double e = t - LastTime;
    if (reached(e, timeValue)) {
      // Cleared before the call, so that a restart by the receiver is not undone afterwards.
      Running = false;
      CallBack(completeHandle, completePara);
    } else {
      if (!updatePara) {
        updatePara = engine::makeParams();
        // Without a table of its own the completion shares the update table.
        if (!completePara) completePara = updatePara;
      }
      // Stays below 1: 0.3 s of 0.4 gives 0.75, and the finishing frame sends only the completion,
      // which has to set any end state itself.
      updatePara->set("Percent", engine::Value{e / timeValue});
      CallBack(updateHandle, updatePara);
    }
  } else if (loopType == 3) {
    if (reached(t - LastTime, timeValue)) {
      Running = false;
      if (!updateHandle.empty()) CallBack(updateHandle, updatePara);
    }
  }
}

namespace {
const bool kResetRegistered = engine::registerStaticReset(&IntervalTimer::ResetStatics);
}  // namespace

}  // namespace game
