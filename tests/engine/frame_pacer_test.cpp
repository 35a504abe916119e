// Display times turned into fixed game steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/frame_pacer.h"

namespace engine {
namespace {

// Ten seconds of evenly spaced frames, both ends included, so a pacer that drifts or drops a step
// misses 601. Below 60 Hz the most that one frame may run is 60 / hz rounded up: at 50 Hz, (60 +
// 49) / 50 gives 2.
TEST(FramePacer, RunsSixtyStepsASecondAtEveryDisplayRate) {
  for (const int hz : {30, 50, 59, 60, 75, 90, 120, 144, 165, 240}) {
    FramePacer pacer;
    long steps = 0;
    int most = 0;
    for (int frame = 0; frame <= 10 * hz; ++frame) {
      const int due = pacer.stepsDue(static_cast<double>(frame) / hz);
      steps += due;
      most = std::max(most, due);
    }
    EXPECT_EQ(steps, 601) << hz << " Hz: the first frame's step and 60 a second after it";
    EXPECT_EQ(most, hz >= 60 ? 1 : (60 + hz - 1) / hz) << hz << " Hz: the steps spread evenly over the frames";
  }
}

// The jitter stays under half of the 16.7 ms step, but the gap between two frames still swings
// well to either side of a step; no frame may answer that with 0 or 2.
TEST(FramePacer, ADisplayAtTheStepRateGetsOneStepAFrameDespiteJitter) {
  FramePacer pacer;
  pacer.stepsDue(100.0);
  for (int frame = 1; frame <= 600; ++frame) {
    const double jitter = 0.006 * std::sin(frame * 1.7);  // up to 6 ms early or late
    ASSERT_EQ(pacer.stepsDue(100.0 + frame / 60.0 + jitter), 1) << "frame " << frame;
  }
}

// A display that does not wait sleeps until the next step: waking then finds exactly one due.
TEST(FramePacer, SleepingUntilTheNextStepWakesToExactlyOne) {
  FramePacer pacer;
  EXPECT_EQ(pacer.secondsToNextStep(3.0), 0) << "before the first frame";
  double now = 3.0;
  pacer.stepsDue(now);
  for (int frame = 0; frame < 300; ++frame) {
    // 2.1 ms is short of a 16.7 ms step, so nothing is due yet and the wait covers the rest.
    now += 0.0021;  // the frame's own work
    ASSERT_EQ(pacer.stepsDue(now), 0) << "frame " << frame;
    const double wait = pacer.secondsToNextStep(now);
    ASSERT_GT(wait, 0);
    ASSERT_LE(wait, 1.0 / 60);
    now += wait;
    ASSERT_EQ(pacer.stepsDue(now), 1) << "frame " << frame;
  }
  EXPECT_EQ(pacer.secondsToNextStep(now + 1), 0) << "late: a step is due already";
}

TEST(FramePacer, ALongGapRunsAtMostTheCapThenGoesOnAtTheUsualRate) {
  FramePacer pacer(1.0 / 60.0, 10);
  pacer.stepsDue(0);
  EXPECT_EQ(pacer.stepsDue(1.0 / 60), 1);
  // About 299 steps have come due since the last call; 10 run and the others are dropped, not
  // carried over.
  EXPECT_EQ(pacer.stepsDue(5.0), 10) << "five seconds stopped: only the cap runs";
  for (int frame = 1; frame <= 120; ++frame) {
    ASSERT_EQ(pacer.stepsDue(5.0 + frame / 60.0), 1) << "no debt left from the gap, frame " << frame;
  }
  EXPECT_EQ(pacer.stepsDue(7.0 - 0.001), 0) << "a clock that goes back runs nothing";
}

}  // namespace
}  // namespace engine
