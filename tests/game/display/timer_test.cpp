/*
 * Pins down the frame-exact timing of IntervalTimer and of StopWatch, which drives one as a child
 * object. Tests start a timer, step a scene at 60 frames a second and compare the calls a Recorder
 * kept with the expected frames. A timer takes its zero point, the anchor, on the first step after
 * it is started, so a wait of n frames runs out on frame anchor + n. StopWatch tests read
 * elapsedTime in milliseconds, which moves with the child timer's ticks every 0.1 s. IntervalTimer
 * keeps static state that outlives a scene, so each fixture resets it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/display/IntervalTimer.h"
#include "game/display/StopWatch.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Answers every name and keeps what it was called with.
class Recorder : public engine::Component {
 public:
  struct Call {
    std::string name;
    engine::Params params;
    double percent;  // "Percent" at the moment of the call, -1 without one
    uint64_t frame;
  };
  std::string_view className() const override { return "Recorder"; }
  bool Answer(std::string_view name, const engine::Params& params) override {
    // The percentage is copied out now because the timer keeps writing Percent into one shared
    // table; read later, each stored call would show the last value.
    calls.push_back({std::string(name), params,
                     params && params->has("Percent") ? params->getReal("Percent") : -1.0,
                     scene().frameCount()});
    return true;
  }
  std::vector<Call> named(std::string_view name) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.name == name) out.push_back(c);
    }
    return out;
  }
  std::vector<Call> calls;
};

// A timer with a recorder on its own object, in a scene of its own.
struct Rig {
  Rig() { IntervalTimer::ResetStatics(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.step();
  }
  // Returns 0 when the limit passes without a call; frames count from 1, so 0 cannot be mistaken
  // for a real one.
  uint64_t stepUntilCalled(int limit) {
    for (int i = 0; i < limit && rec.calls.empty(); ++i) scene.step();
    return rec.calls.empty() ? 0 : rec.calls.front().frame;
  }
  // The order of these declarations matters: each initialiser below uses a member declared above
  // it, and all are built before the constructor body runs.
  engine::Scene scene;
  engine::GameObject obj = scene.createObject("Timer_1");
  IntervalTimer& timer = obj.addComponent<IntervalTimer>();
  Recorder& rec = obj.addComponent<Recorder>();
};

// A timer and a separate target object, each with its own recorder, so a test can tell which of
// the two was called.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    IntervalTimer::ResetStatics();
    timerObj = scene.createObject("Timer_1");
    timer = &timerObj.addComponent<IntervalTimer>();
    own = &timerObj.addComponent<Recorder>();
    targetObj = scene.createObject("target");
    target = &targetObj.addComponent<Recorder>();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.step();
  }
  // Steps until `rec` has a call or `limit` frames pass; returns the frame of that call.
  uint64_t stepUntilCalled(const Recorder& rec, int limit) {
    for (int i = 0; i < limit && rec.calls.empty(); ++i) scene.step();
    return rec.calls.empty() ? 0 : rec.calls.front().frame;
  }

  engine::Scene scene;
  engine::GameObject timerObj, targetObj;
  IntervalTimer* timer = nullptr;
  Recorder* own = nullptr;
  Recorder* target = nullptr;
};

// Anchor frames picked where k/60 s measured between two double clock readings falls short of k/60.
TEST(IntervalTimer, OneShotFiresOnceWithoutArgumentHalfASecondAfterAnchoring) {
  for (uint64_t anchor : {1u, 12u, 14u, 25u}) {
    SCOPED_TRACE("anchored on frame " + std::to_string(anchor));
    Rig rig;
    // Stepping anchor - 1 frames makes the next step the anchor: for 12, eleven steps pass, frame
    // 12 anchors and the call comes on 42.
    rig.steps(static_cast<int>(anchor) - 1);
    rig.timer.StartIntervalOneTime("X", nullptr, {}, 0.5, 0);
    EXPECT_EQ(rig.stepUntilCalled(60), anchor + 30);
    rig.steps(60);
    ASSERT_EQ(rig.rec.calls.size(), 1u);
    EXPECT_EQ(rig.rec.calls[0].name, "X");
    EXPECT_EQ(rig.rec.calls[0].params, nullptr);
    EXPECT_FALSE(rig.timer.isRunning());
  }
}

TEST_F(TimerTest, LoopWithIntervalZeroCallsEveryFrame) {
  // With interval 0 the anchoring frame itself already calls, so ten steps give frames 1 to 10.
  timer->StartIntervalLoop("Tick", nullptr, targetObj, 0, 0);
  steps(10);
  ASSERT_EQ(target->calls.size(), 10u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(target->calls[i].frame, i + 1);
  EXPECT_TRUE(own->calls.empty());
  EXPECT_TRUE(timer->isRunning());
}

TEST_F(TimerTest, LoopIntervalCountsFromTheFrameItLastFired) {
  timer->StartIntervalLoop("Tick", nullptr, targetObj, 0.1, 0);
  steps(61);
  ASSERT_EQ(target->calls.size(), 10u);
  // 0.1 s is six frames, so a timer anchored on frame 1 fires on 7, 13 and so on; the tenth call
  // falls on 61, the last step.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(target->calls[i].frame, 7 + 6 * i);
}

struct LimitedCase {
  bool updateTable;
  // When false, the completion call gets no table of its own and receives the one used for the
  // updates.
  bool completeTable;
  int before;  // frames stepped before the start
  friend std::ostream& operator<<(std::ostream& os, const LimitedCase& c) {
    return os << "update table " << c.updateTable << ", completion table " << c.completeTable
              << ", after " << c.before << " frames";
  }
};

class LimitedLoop : public TimerTest, public ::testing::WithParamInterface<LimitedCase> {};

TEST_P(LimitedLoop, UpdatesEveryFrameWithPercentThenCompletesOnce) {
  const LimitedCase& c = GetParam();
  steps(c.before);
  engine::Params upd = c.updateTable ? engine::makeParams({{"who", std::string("score")}}) : nullptr;
  engine::Params done = c.completeTable ? engine::makeParams() : nullptr;
  // 0.4 s is 24 frames: the anchor calls with Percent 0, the last update carries 23/24, and the
  // frame after that calls Landed. The 15 steps left of the 40 would expose a second completion.
  timer->StartIntervalLoopInTimer("Fly", upd, targetObj, "Landed", done, 0.4, 0);
  steps(40);

  const auto updates = target->named("Fly");
  ASSERT_EQ(updates.size(), 24u);
  EXPECT_EQ(updates.front().percent, 0.0);
  for (size_t i = 1; i < updates.size(); ++i) EXPECT_GT(updates[i].percent, updates[i - 1].percent);
  EXPECT_NEAR(updates.back().percent, 23.0 / 24.0, 1e-9);
  EXPECT_LT(updates.back().percent, 1.0);
  // Without a given table the updates still carry Percent, in a table the timer supplies, so there
  // is nothing here to compare it with.
  if (upd) {
    EXPECT_EQ(updates.front().params, upd);
  }

  const auto landed = target->named("Landed");
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].frame, updates.back().frame + 1);
  if (done) {
    EXPECT_EQ(landed[0].params, done);
  } else {
    // The very table the updates wrote into, still holding the last Percent.
    EXPECT_EQ(landed[0].params, updates.back().params);
    EXPECT_EQ(landed[0].percent, updates.back().percent);
  }
  EXPECT_FALSE(timer->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Tables, LimitedLoop,
                         ::testing::Values(LimitedCase{true, false, 0}, LimitedCase{false, false, 6},
                                           LimitedCase{true, true, 11}));

TEST_F(TimerTest, PausingAMeasuringOneShotForTwoSecondsDelaysItByTwoSeconds) {
  timer->StartIntervalOneTime("X", nullptr, targetObj, 0.5, 0);
  steps(10);
  timer->PauseTimer();
  steps(120);
  EXPECT_TRUE(target->calls.empty());
  timer->ResumeTimer();
  // Anchored on frame 1, the call would be due on 31. The 120 paused frames count in full and move
  // it to 151.
  EXPECT_EQ(stepUntilCalled(*target, 200), 31u + 120u);
}

TEST(IntervalTimer, DelayCallsNothingThenMeasuresFromTheFrameAfter) {
  struct Case {
    bool loop;
    double time;
    uint64_t firstCall;
  };
  // Delay 0.5 s anchored on frame 1 passes on frame 31; measuring anchors on frame 32.
  for (const Case& c : {Case{true, 0, 32}, Case{false, 0.5, 62}}) {
    SCOPED_TRACE(c.loop ? "loop" : "one-shot");
    Rig rig;
    if (c.loop) {
      rig.timer.StartIntervalLoop("X", nullptr, {}, c.time, 0.5);
    } else {
      rig.timer.StartIntervalOneTime("X", nullptr, {}, c.time, 0.5);
    }
    EXPECT_EQ(rig.stepUntilCalled(100), c.firstCall);
  }
}

TEST_F(TimerTest, TimeLeftOfAThreeSecondOneShot) {
  EXPECT_EQ(timer->GetOnTimeLeftTime(), 0.0);  // idle
  timer->StartIntervalOneTime("X", nullptr, targetObj, 3, 0);
  EXPECT_EQ(timer->GetOnTimeLeftTime(), 3.0);  // not anchored yet
  steps(61);                                   // anchored on frame 1, now 1 s later
  EXPECT_NEAR(timer->GetOnTimeLeftTime(), 2.0, 1e-9);
  steps(130);
  ASSERT_EQ(target->calls.size(), 1u);
  EXPECT_EQ(timer->GetOnTimeLeftTime(), 0.0);
}

TEST_F(TimerTest, ChangeCompleteParaReplacesTheKeyAndLogsWithoutATable) {
  std::vector<std::string> errors;
  // The sink writes into the local vector, so the previous sink has to be put back before that
  // vector goes out of scope.
  auto previous = engine::log::setSink([&](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Error) errors.emplace_back(text);
  });
  timer->StartIntervalOneTime("X", nullptr, targetObj, 0.5, 0);
  timer->ChangeCompletePara("score", engine::Value{int64_t{5}});
  EXPECT_EQ(timer->updatePara, nullptr);
  EXPECT_EQ(errors.size(), 1u);
  engine::log::setSink(std::move(previous));

  engine::Params p = engine::makeParams({{"score", int64_t{1}}});
  timer->ClearInterval();
  timer->StartIntervalOneTime("X", p, targetObj, 0.5, 0);
  // The timer works on the caller's table, not a copy, so the change shows through p.
  timer->ChangeCompletePara("score", engine::Value{std::string("ten")});
  EXPECT_EQ(p->getText("score"), "ten");
}

TEST_F(TimerTest, ClearIntervalAndDisposeAnswerByName) {
  timer->StartIntervalLoop("Tick", nullptr, targetObj, 0.25, 0);
  steps(3);
  // Starting a loop is not reachable by name, while the two messages sent below are.
  EXPECT_FALSE(timer->Answer("StartIntervalLoop", nullptr));
  engine::SendMessage(timerObj, "ClearInterval");
  // The first tick would have been due on frame 16, well inside these steps.
  steps(30);
  EXPECT_TRUE(target->calls.empty());
  EXPECT_FALSE(timer->isRunning());
  EXPECT_EQ(timer->loopType, 0.0);
  // Clearing resets loopType but leaves the last interval in timeValue.
  EXPECT_EQ(timer->timeValue, 0.25);

  timer->StartIntervalLoop("Tick", nullptr, targetObj, 0, 0);
  // A loop with interval 0 would call on the very next step, so an empty target shows that
  // disposal came first.
  engine::SendMessage(timerObj, "Dispose");
  steps(1);
  EXPECT_FALSE(timerObj.alive());
  EXPECT_TRUE(target->calls.empty());
}

TEST_F(TimerTest, EndsQuietlyWhenItsTargetIsGone) {
  timer->StartIntervalLoop("Tick", nullptr, targetObj, 0, 0);
  steps(2);
  // A lost target ends the timer; it does not fall back to the timer's own object, as a start with
  // an empty target does.
  targetObj.destroy();
  steps(3);
  EXPECT_FALSE(timer->isRunning());
  EXPECT_TRUE(own->calls.empty());
}

class StopWatchTest : public ::testing::Test {
 protected:
  StopWatchTest() {
    IntervalTimer::ResetStatics();
    scene.templates().add("TimeTemplate",
                          [](engine::GameObject root) { root.addComponent<IntervalTimer>(); });
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.step();
  }
  // The first step then runs at engine time `seconds`.
  void startClockAt(double seconds) {
    // The step itself adds one frame, so the skip stops one frame short: from a clock at 0, asking
    // for 10 s skips 9.9833 s and the first step reads 10.0.
    static_cast<engine::FixedClock&>(scene.clock()).skip(seconds - kFrame);
  }
  StopWatch& makeWatch(std::string link) {
    watchObj = scene.createObject("watch");
    StopWatch& w = watchObj.addComponent<StopWatch>();
    w.Time_link = std::move(link);
    return w;
  }
  engine::Scene scene;
  engine::GameObject watchObj;
};

TEST_F(StopWatchTest, StartsByItselfAndReadsAboutASecondLater) {
  startClockAt(10);
  StopWatch& w = makeWatch("TimeTemplate");
  steps(1);
  ASSERT_DOUBLE_EQ(scene.time(), 10.0);
  EXPECT_TRUE(w.timing);
  // The watch starts on its own first step and keeps the start in milliseconds.
  EXPECT_DOUBLE_EQ(w.startTime, 10000.0);
  ASSERT_TRUE(w.TimeObj);
  EXPECT_EQ(w.TimeObj.gameObject().parent(), watchObj);
  EXPECT_EQ(w.TimeObj.gameObject().name(), "Timer_1");

  steps(59);  // 10.983 s: the last tick was at 10.9 s
  EXPECT_NEAR(w.elapsedTime, 900.0, 1e-6);
  // Ticks come every six frames, so the reading jumps from 900 to 1000 exactly 60 frames after the
  // start.
  steps(1);
  EXPECT_NEAR(w.elapsedTime, 1000.0, 1e-6);
}

TEST_F(StopWatchTest, PauseThenStartContinuesFromTheMeasuredTime) {
  StopWatch& w = makeWatch("TimeTemplate");
  steps(61);  // started at 1/60 s, one second measured
  ASSERT_NEAR(w.elapsedTime, 1000.0, 1e-6);
  // Pausing freezes the reading while the child timer keeps running. Start then continues from
  // 1000, and thirty frames add 500 ms.
  w.Pause();
  steps(120);
  EXPECT_NEAR(w.elapsedTime, 1000.0, 1e-6);
  EXPECT_TRUE(w.TimeObj->isRunning());
  w.Start();
  EXPECT_TRUE(w.timing);
  EXPECT_FALSE(w.isPaused);
  steps(30);
  EXPECT_NEAR(w.elapsedTime, 1500.0, 1e-6);
}

TEST_F(StopWatchTest, StopKeepsTheReadingAndAStartReusesTheTimer) {
  StopWatch& w = makeWatch("TimeTemplate");
  steps(31);
  w.Stop();
  const double reading = w.elapsedTime;
  EXPECT_NEAR(reading, 500.0, 1e-6);
  EXPECT_FALSE(w.TimeObj->isRunning());
  steps(30);
  EXPECT_EQ(w.elapsedTime, reading);

  // Not paused: measures afresh on the same timer object. Started between frames, the timer
  // anchors on the next one, so its ticks land 7 and 13 frames after the start.
  const double startedAt = scene.time();
  w.Start();
  steps(13);
  // Thirteen frames are about 216.7 ms, below the old reading of 500, which shows that the
  // measuring began anew.
  EXPECT_NEAR(w.elapsedTime, (scene.time() - startedAt) * 1000.0, 1e-6);
  EXPECT_LT(w.elapsedTime, reading);
  EXPECT_EQ(watchObj.childCount(), 1u);
}

TEST_F(StopWatchTest, WithoutItsTemplateMakesATimerChildDirectly) {
  auto previous = engine::log::setSink([](engine::log::Level, std::string_view) {});
  for (const char* link : {"", "NoSuchTemplate"}) {
    SCOPED_TRACE(std::string("Time_link '") + link + "'");
    // Both rounds expect the name Timer_1, so the statics are cleared before each new watch.
    IntervalTimer::ResetStatics();
    StopWatch& w = makeWatch(link);
    steps(7);
    ASSERT_TRUE(w.TimeObj);
    EXPECT_EQ(w.TimeObj.gameObject().parent(), watchObj);
    EXPECT_EQ(w.TimeObj.gameObject().name(), "Timer_1");
    EXPECT_NEAR(w.elapsedTime, 100.0, 1e-6);
  }
  engine::log::setSink(std::move(previous));
}

}  // namespace
}  // namespace game
