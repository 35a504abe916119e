#pragma once
#include <cstdint>

namespace engine {

// Slack for comparing game times: a fixed step is not exact in binary, and without it a wait of
// k steps would take k + 1 frames on some start frames.
constexpr double kTimeSlack = 1e-5;

// Game time in seconds since start, advanced once at the start of every frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void advance() = 0;
  virtual double now() const = 0;
};

// Headless runs and tests: time is frame count times a fixed step, so runs replay exactly.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  void advance() override { ++frames_; }
  double now() const override { return static_cast<double>(frames_) * step_; }
  double step() const { return step_; }
  // Lets a test jump the clock, e.g. to start at engine time 10 s.
  void skip(double seconds) { frames_ += static_cast<uint64_t>(seconds / step_ + 0.5); }

 private:
  double step_;
  uint64_t frames_ = 0;
};

}  // namespace engine
