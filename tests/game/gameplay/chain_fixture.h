#pragma once
// A gameplay page without templates, one level and chains on small straight or L-shaped paths,
// with the sound player wired so that played clips can be read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/audio/SoundManage.h"
#include "game/display/StopWatch.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/ui/GameControl.h"
#include "tests/game/game_fixture.h"

namespace game::test {

struct ShownPoints {
  float x, y;
  int score;
  std::string label;
  int number;
};

// Keeps the parameters of every "init" call it receives.
class BlastSpy : public engine::Component {
 public:
  std::string_view className() const override { return "BlastSpy"; }
  std::vector<engine::Params> inits;
  bool Answer(std::string_view name, const engine::Params& params) override {
    if (name != "init") return false;
    inits.push_back(params);
    return true;
  }
};

// Records what the level asks the page to show and which blasts it asks for.
class RecordingPage : public MainPage {
 public:
  std::vector<ShownPoints> shown;
  std::vector<engine::GameObject> blasts;
  bool makeBlasts = false;
  void ShowPoints(float xx, float yy, int Score, const std::string& pointsDisplay, int ComboNum, int) override {
    shown.push_back({xx, yy, Score, pointsDisplay, ComboNum});
  }
  engine::GameObject AddBoomEffect() override {
    if (!makeBlasts) return {};
    engine::GameObject blast = scene().createObject("Blast");
    blast.addComponent<BlastSpy>();
    blasts.push_back(blast);
    return blast;
  }
};

class ChainTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::random().seed(20240611);
    engine::GameObject controlObj = scene.createObject("Control");
    controlObj.setActive(false);  // its start-up is not wanted here
    auto& control = controlObj.addComponent<GameControl>();
    engine::GameObject soundObj = scene.createObject("SoundManage");
    soundObj.addComponent<engine::AudioSource>().loop = false;
    sound = &soundObj.addComponent<SoundManage>();
    control.Sound = sound.get();

    page = &scene.createObject("MainPage").addComponent<RecordingPage>();
    page->Control = &control;
    page->MakeLayers();
    page->stopWatch = &scene.createObject("StopWatch", page->gameObject()).addComponent<StopWatch>();
    page->level = std::make_unique<Level>(page.get());
    level().allIntrosDone = true;
    level().repeatOdds = 3;
    frames(1);
    device().clear();
  }

  Level& level() { return *page->level; }
  engine::NullAudioDevice& device() { return dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()); }
  std::vector<std::string> clips() const {
    std::vector<std::string> out;
    for (const auto& p : dynamic_cast<engine::NullAudioDevice&>(engine::audioDevice()).played()) out.push_back(p.clip);
    return out;
  }
  int plays(const std::string& clip) const {
    const auto c = clips();
    return static_cast<int>(std::count(c.begin(), c.end(), clip));
  }

  // A chain on the path through the given points, resampled, with its intro and start supply
  // already behind it and no balls yet.
  BallLine& makeLine(std::vector<std::string> pathPoints, bool introDone = true) {
    auto line = std::make_unique<BallLine>(page.get());
    line->myIndex = static_cast<int32_t>(level().ballLines.size());
    for (auto& p : pathPoints) line->path.AddPoint(p);
    line->CalculatePoints();
    line->isIntroDone = introDone;
    line->numBallsStartAdded = line->numBallsStart + 1;
    level().ballLines.push_back(std::move(line));
    return *level().ballLines.back();
  }
  // A straight path along y = 400 with `n` waypoints (entry i at x = i + 1).
  BallLine& straightLine(int n) { return makeLine({"0,400", std::to_string(n + 1) + ",400"}); }

  // Balls front first, each as {colour, waypoint}.
  void fill(BallLine& line, const std::vector<std::pair<int, float>>& layout) {
    for (const auto& [color, waypoint] : layout) line.AddBall(color, waypoint);
  }
  std::vector<float> waypoints(const BallLine& line) const {
    std::vector<float> out;
    for (const auto& b : line.balls) out.push_back(b->waypoint);
    return out;
  }
  std::vector<int> colors(const BallLine& line) const {
    std::vector<int> out;
    for (const auto& b : line.balls) out.push_back(b->ballColor());
    return out;
  }
  // A shot near the chain, not yet inserted.
  engine::Ref<Ball> shot(int color, float x, float y) {
    engine::Ref<Ball> b = page->AddBall(2);
    b->ballColor(color);
    b->init(x, y, page.get());
    b->waypoint = 1;
    return b;
  }
  // No balls enter and the rear group stands: only the motion under test moves anything.
  void freeze() {
    page->maxBallCount = 0;
    level().levelMaxSpeed = 0;
    level().levelMinSpeed = 0;
  }
  // One gameplay tick of every chain, then the two frames that lie between ticks.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      for (auto& line : level().ballLines) line->EnterFrame();
      frames(2);
    }
  }

  engine::Ref<RecordingPage> page;
  engine::Ref<SoundManage> sound;
};

}  // namespace game::test
