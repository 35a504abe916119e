// One gameplay tick with 200 balls on two chains, and one whole frame of that scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/render/components.h"
#include "bench/counting_target.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/shell/GameScene.h"


namespace {

// A gameplay page with two long serpentine chains of 100 balls each, standing still so that
// every tick does the same work: moves, gap checks, the per-ball pass.
struct Board {
  explicit Board(bool withTarget) {
    game::ResetGameStatics();
    engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
    engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
    engine::random().seed(7);
    scene.setScreenSize(480, 800);
    engine::GameObject cam = scene.createObject("camera");
    cam.setPosition({0, 0, -10});
    cam.addComponent<engine::Camera>();
    page = &scene.createObject("MainPage").addComponent<game::MainPage>();
    page->MakeLayers();
    page->level = std::make_unique<game::Level>(page.get());
    game::Level& level = *page->level;
    level.allIntrosDone = true;
    level.levelLoaded = true;
    level.stopScore = 1e9f;
    level.repeatOdds = 3;
    level.levelMaxSpeed = 0;
    level.levelMinSpeed = 0;
    page->maxBallCount = 200;
    for (int c = 0; c < 2; ++c) {
      auto line = std::make_unique<game::BallLine>(page.get());
      line->myIndex = c;
      for (int row = 0; row < 8; ++row) {
        const int y = 100 + 300 * c + row * 36;
        line->path.AddPoint(std::string(row % 2 ? "470," : "10,") + std::to_string(y));
        line->path.AddPoint(std::string(row % 2 ? "10," : "470,") + std::to_string(y));
      }
      line->CalculatePoints();
      line->isIntroDone = true;
      line->numBallsStartAdded = line->numBallsStart + 1;
      // Colours cycle with period 4, so no run of three forms.
      for (int i = 0; i < 100; ++i) line->AddBall((i / 2) % 4, static_cast<float>(3700 - 36 * i));
      level.ballLines.push_back(std::move(line));
    }
    if (withTarget) scene.setRenderTarget(&target);
    scene.step();
  }
  bench::CountingTarget target;
  engine::Scene scene;
  engine::Ref<game::MainPage> page;
};

void BM_LevelEnterFrame(benchmark::State& state) {
  Board b(false);
  for (auto _ : state) b.page->level->EnterFrame();
  state.counters["balls"] = b.page->level->GetTotalBallCount();
}
BENCHMARK(BM_LevelEnterFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelWholeFrame(benchmark::State& state) {
  Board b(state.range(0) != 0);
  for (auto _ : state) {
    b.page->level->EnterFrame();
    b.scene.step();
  }
  state.counters["balls"] = b.page->level->GetTotalBallCount();
  state.SetLabel(state.range(0) ? "collect+sort for drawing" : "no render target");
}
BENCHMARK(BM_LevelWholeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// BENCHMARK_MAIN lives in frame_bench.cpp; every file of bench/ links into one program.

