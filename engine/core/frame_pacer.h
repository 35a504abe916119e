#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Turns the times at which frames are displayed into a whole number of fixed game steps each,
// so the game runs at one speed whatever the display's rate: every frame runs the steps real time
// has brought since the first frame. Steps fall due half way between their ideal times, so a
// display that runs at the step rate with a little jitter gets exactly one step a frame. After a
// long gap (a dragged window, a stop in a debugger) at most `maxSteps` run and the rest is let go.
class FramePacer {
 public:
  explicit FramePacer(double step = 1.0 / 60.0, int maxSteps = 10) : step_(step), maxSteps_(maxSteps) {}

  // Steps due for a frame displayed at `now` seconds (any origin). The first frame runs one.
  int stepsDue(double now) {
    if (done_ == 0) {
      start_ = now;
      done_ = 1;
      return 1;
    }
    const long due = static_cast<long>(std::floor((now - start_) / step_ + 0.5)) + 1;
    long steps = std::max(0L, due - done_);
    if (steps > maxSteps_) {
      steps = maxSteps_;
      // Time from here on counts as if the frame had come on time.
      start_ = now - static_cast<double>(done_ + steps - 1) * step_;
    }
    done_ += steps;
    return static_cast<int>(steps);
  }

  double step() const { return step_; }
  // Seconds from `now` until the next step falls due (a microsecond past it, so that rounding
  // never wakes a sleeper just before); 0 when one is due already.
  double secondsToNextStep(double now) const {
    if (done_ == 0) return 0;
    const double wait = start_ + (static_cast<double>(done_) - 0.5) * step_ - now;
    return wait > 0 ? wait + 1e-6 : 0;
  }

 private:
  double step_;
  int maxSteps_;
  double start_ = 0;  // when the first frame was displayed, moved on past a long gap
  long done_ = 0;     // steps run since then
};

}  // namespace engine
