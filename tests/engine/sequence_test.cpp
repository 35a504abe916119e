// Timed sequences owned by a component.
#include "engine/core/sequence.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace engine::test {
namespace {

// Checks sequences of waits, polls and actions that a component starts by name and that advance as
// the scene steps. Each test works on a fixture with one scene, one owning component and a log.
// The actions made by note() append their label and the current frame number, so the log shows
// what ran and when. Sixty steps make a second, so a wait of 0.1 is 6 frames.
class Owner : public Component {
 public:
  std::string_view className() const override { return "Owner"; }
};

struct Fixture {
  Scene scene;
  GameObject obj = scene.createObject("owner");
  Owner& owner = obj.addComponent<Owner>();
  std::vector<std::string> log;
  std::function<void()> note(std::string what) {
    // The frame number is read when the action runs, not when note() is called. The closure keeps
    // a pointer to the fixture, which therefore has to stay in place while the scene steps.
    return [this, what] { log.push_back(what + "@" + std::to_string(scene.frameCount())); };
  }
};

TEST(Sequences, WaitThenActOnTheFrameTheTimeIsUp) {
  // Whatever frame a sequence starts on, a wait of k frames' time takes exactly k frames.
  for (int startFrame : {0, 1, 2, 5, 12, 13, 24}) {
    SCOPED_TRACE(startFrame);
    Fixture f;
    stepFrames(f.scene, startFrame);
    // The second wait counts from the frame on which the first ended: started on frame 13, "a"
    // comes at 43 and "b" at 58.
    f.owner.startSequence("Enable").wait(0.5).then(f.note("a")).wait(0.25).then(f.note("b"));
    stepFrames(f.scene, 60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a@" + std::to_string(startFrame + 30),
                                               "b@" + std::to_string(startFrame + 45)}));
  }
}

TEST(Sequences, LeadingActionRunsAtOnce) {
  Fixture f;
  f.owner.startSequence("Go")
      .then(f.note("first"))
      .then(f.note("second"))
      .wait(0.1)
      .then(f.note("later"));
  // No step has run yet, so both actions ran while the chain was being built.
  EXPECT_EQ(f.log, (std::vector<std::string>{"first@0", "second@0"}));
  stepFrames(f.scene, 6);
  EXPECT_EQ(f.log.back(), "later@6");
}

TEST(Sequences, WaitUntilPollsEveryFrame) {
  Fixture f;
  bool done = false;
  int polls = 0;
  f.owner.startSequence("DelayDoHandle")
      .waitUntil([&] {
        ++polls;
        return done;
      })
      .then(f.note("reply"));
  stepFrames(f.scene, 3);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(polls, 4);  // once on starting, then once a frame
  done = true;
  f.scene.step();
  EXPECT_EQ(f.log, (std::vector<std::string>{"reply@4"}));
  stepFrames(f.scene, 3);
  // Three more steps add no poll: a condition that has held once is not asked again.
  EXPECT_EQ(polls, 5);
}

TEST(Sequences, StopByNameLeavesOthersRunning) {
  Fixture f;
  f.owner.startSequence("Enable").wait(0.1).then(f.note("enable"));
  f.owner.startSequence("DelayDoHandle").wait(0.1).then(f.note("delay"));
  f.owner.stopSequence("Enable");
  stepFrames(f.scene, 10);
  EXPECT_EQ(f.log, (std::vector<std::string>{"delay@6"}));

  f.owner.startSequence("A").wait(0.1).then(f.note("a"));
  f.owner.startSequence("B").wait(0.1).then(f.note("b"));
  f.owner.stopAllSequences();
  stepFrames(f.scene, 10);
  // The one entry is still "delay@6" from above.
  EXPECT_EQ(f.log.size(), 1u);
}

TEST(Sequences, ActionMayStopItsOwnSequence) {
  Fixture f;
  f.owner.startSequence("Self")
      .wait(0.1)
      .then([&] { f.owner.stopSequence("Self"); })
      .then(f.note("after"));
  stepFrames(f.scene, 20);
  // The stop also holds for an action that follows directly, with no wait between.
  EXPECT_TRUE(f.log.empty());
}

TEST(Sequences, OwnerDestroyedEndsItQuietly) {
  // Destroyed well before, or on the very frame the wait would end.
  for (int destroyAt : {1, 5}) {
    SCOPED_TRACE(destroyAt);
    Fixture f;
    f.owner.startSequence("Enable").wait(0.1).then(f.note("acted"));
    stepFrames(f.scene, destroyAt);
    f.obj.destroy();
    stepFrames(f.scene, 20);
    EXPECT_TRUE(f.log.empty());
  }
}

TEST(Sequences, DestroyingAnotherOwnersObjectStopsOnlyThat) {
  Fixture f;
  GameObject other = f.scene.createObject("other");
  Owner& second = other.addComponent<Owner>();
  second.startSequence("Enable").wait(0.1).then(f.note("other"));
  f.owner.startSequence("Enable")
      .wait(0.1)
      .then([&] { other.destroy(); })
      .wait(0.1)
      .then(f.note("mine"));
  stepFrames(f.scene, 20);
  // Both first waits end on frame 6, and the other sequence still acts there. Destroying its
  // object leaves this one to go on to 6 + 6 = 12.
  EXPECT_EQ(f.log, (std::vector<std::string>{"other@6", "mine@12"}));
}

}  // namespace
}  // namespace engine::test
