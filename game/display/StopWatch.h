#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/display/IntervalTimer.h"

namespace game {

// Play time of a level in milliseconds, ticking through a child IntervalTimer every 0.1 s.
// Starts by itself when the component first becomes active.
class StopWatch : public engine::Component {
 public:
  std::string_view className() const override { return "StopWatch"; }

  std::string Time_link;  // template of the ticking timer
  engine::Ref<IntervalTimer> TimeObj;
  double elapsedTime = 0;  // ms
  double startTime = 0;    // ms of engine time, less what was already measured
  bool timing = false;
  bool isPaused = false;

  void Start();
  void tick();
  void Stop();
  void Pause();

  bool Answer(std::string_view name, const engine::Params& params) override;
  void onStart() override { Start(); }

 private:
  double nowMs() const;
  void makeTimer();
};

}  // namespace game
