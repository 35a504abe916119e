// The window loop under a simulated display clock: at 60, 75, 120 and 144 Hz the game runs the
// same fixed steps per second of real time, its own tick keeps its rate, each displayed frame is
// drawn once, and the same input at the same moments leaves the same game as a headless run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "app/state_dump.h"
#include "engine/render/render_target.h"
#include "game/display/MouseEvent.h"
#include "game/shell/GameScene.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

constexpr int kSeconds = 3;

class CountingTarget final : public engine::RenderTarget {
 public:
  int width() const override { return 480; }
  int height() const override { return 800; }
  void begin(engine::Color) override {}
  void draw(const engine::DrawItem&) override {}
  void end() override { ++frames; }
  bool textureSize(const std::string&, int& w, int& h) override {
    w = h = 0;
    return false;
  }
  bool saveScreenshot(const std::string&) override { return false; }
  long frames = 0;
};

// When the gameplay page last ran its tick, or -1 before it exists.
double lastTick(engine::Scene& scene) {
  double at = -1;
  scene.forEachObject([&](engine::GameObject o, int) {
    if (auto* m = o.getComponent<game::MouseEvent>()) at = m->LastTime;
  });
  return at;
}

struct Played {
  std::vector<long> steps;          // game steps run by each whole second
  std::vector<int> ticks;           // gameplay ticks in each second
  std::vector<engine::Json> dumps;  // the state dump at each whole second
  long displayed = 0;               // displayed frames
  long drawn = 0;                   // frames drawn
};

class WindowLoop : public scenario::ScenarioRun {
 protected:
  // A level played for kSeconds of real time on a display of `hz`, with a tap at 1 s and at 2 s;
  // 0 Hz: headless, one step a frame as a script runs, the taps on the same steps.
  Played play(int hz) {
    std::vector<std::string> args{"pelorinta", "--headless", "--no-render", "--seed", "5", "--level", "test", "--frames", "100000",
                                  "--data-dir", (dir / ("data" + std::to_string(hz))).string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    game::ResetGameStatics();
    app::Session session(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(session.failed());
    CountingTarget target;
    session.scene().setRenderTarget(&target);
    const int rate = hz ? hz : 60;
    long frame = 0;
    if (hz) session.paceBy([&] { return static_cast<double>(frame) / hz; });

    Played p;
    double tick = lastTick(session.scene());
    int ticks = 0;
    for (; frame <= kSeconds * rate; ++frame) {
      if (frame == rate) session.script().append({tap(240, 520)});
      if (frame == 2 * rate) session.script().append({tap(120, 300)});
      EXPECT_TRUE(session.frame()) << hz << " Hz, frame " << frame;
      const double now = lastTick(session.scene());
      if (now != tick) ++ticks;
      tick = now;
      if (frame > 0 && frame % rate == 0) {
        p.steps.push_back(session.frameNumber());
        p.ticks.push_back(ticks);
        p.dumps.push_back(app::stateDump(session.scene()));
        ticks = 0;
      }
    }
    p.displayed = frame;
    p.drawn = target.frames;
    session.finish();
    return p;
  }

  static app::ScriptCommand tap(float x, float y) {
    app::ScriptCommand c;
    c.kind = app::ScriptCommand::Kind::Tap;
    c.x = x;
    c.y = y;
    return c;
  }
};

TEST_F(WindowLoop, EveryDisplayRatePlaysTheSameGameAtTheSameSpeed) {
  const Played headless = play(0);
  // The level's start takes a step of its own before the first frame.
  EXPECT_EQ(headless.steps, (std::vector<long>{62, 122, 182}));
  for (const int hz : {60, 75, 120, 144}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    const Played p = play(hz);
    EXPECT_EQ(p.steps, headless.steps) << "60 steps a second of real time";
    EXPECT_EQ(p.ticks, headless.ticks);
    EXPECT_EQ(p.ticks.back(), 30) << "the gameplay tick, every other step";
    EXPECT_EQ(p.drawn, p.displayed) << "one drawing a displayed frame";
    for (size_t s = 0; s < p.dumps.size(); ++s) {
      EXPECT_TRUE(p.dumps[s].dump() == headless.dumps[s].dump()) << "the game at " << s + 1 << " s";
    }
  }
}

}  // namespace
