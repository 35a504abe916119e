#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"

namespace game {

// Calls an operation by name after a time (one-shot), at an interval (loop), or on every frame
// for a limited time with the elapsed fraction in "Percent" (limited loop). Steps after all
// per-frame updates. Names left empty mean none.
class IntervalTimer : public engine::Component {
 public:
  // Timers constructed so far; creators name a new timer's object "Timer_" + ID.
  inline static int ID = 0;
  static void ResetStatics() { ID = 0; }

  IntervalTimer() { ++ID; }
  std::string_view className() const override { return "IntervalTimer"; }

  bool Running = false;
  bool Pause = false;
  double PauseTimes = 0;
  std::string updateHandle;
  engine::GameObject updatetarget;  // none: the timer's own object
  engine::Params updatePara;
  double timeValue = 0;
  double LastTime = 0;  // 0: not anchored
  double loopType = 0;  // 1 loop, 2 limited loop, 3 one-shot
  double DelayTime = 0;
  std::string completeHandle;
  engine::Params completePara;

  void StartIntervalLoop(std::string OnUpdate, engine::Params OnUpdatePara, engine::GameObject Target,
                         double time, double delay = 0);
  void StartIntervalOneTime(std::string OnComplete, engine::Params OnCompletePara,
                            engine::GameObject Target, double time, double delay = 0);
  void StartIntervalLoopInTimer(std::string OnUpdate, engine::Params OnUpdatePara,
                                engine::GameObject Target, std::string OnComplete,
                                engine::Params OnCompletePara, double Limittime, double delay = 0);
  void PauseTimer();
  void ResumeTimer();
  void UpdateTimeValue(double t);
  // Replaces `Key` in updatePara; a timer without a table only logs an error.
  void ChangeCompletePara(const std::string& Key, engine::Value Value);
  double GetOnTimeLeftTime() const;
  bool isRunning() const { return Running; }
  // By value: the receiver may clear or restart this timer while the call is under way.
  void CallBack(std::string callbackType, engine::Params callbackPara);
  void ClearInterval();
  void Dispose();

  bool Answer(std::string_view name, const engine::Params& params) override;
  void onLateUpdate() override;

 private:
  double now() const;
  // What the three Start* share: the update call, its target, the time and the mode.
  void start(double type, std::string handle, engine::Params para, engine::GameObject target,
             double time, double delay);
};

}  // namespace game
