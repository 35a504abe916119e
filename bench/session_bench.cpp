// Whole runs of the program as a player meets them: a level simulated without drawing, frames of
// a real level, drawn offscreen frames of the pages, and the first start of a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "bench/allocations.h"
#include "engine/core/scene.h"
#include "engine/core/workers.h"
#include "engine/platform/platform.h"
#include "engine/render/draw.h"
#include "engine/render/render_target.h"
#include "game/shell/GameScene.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// A fresh data folder per run, so no saved progress or cached picture carries over.
std::string freshDataDir() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pelorinta-bench-data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A session of the program started with `args` (the options after the program name).
struct Run {
  explicit Run(std::vector<std::string> args) {
    game::ResetGameStatics();  // as a fresh process starts
    args.insert(args.begin(), {"pelorinta", "--data-dir", freshDataDir()});
    words = std::move(args);
    for (std::string& a : words) argv.push_back(a.data());
    session = std::make_unique<app::Session>(static_cast<int>(argv.size()), argv.data());
  }
  bool ok() const { return !session->failed(); }
  void frames(int n) {
    for (int i = 0; i < n && session->frame(); ++i) {
    }
  }
  std::vector<std::string> words;
  std::vector<char*> argv;
  std::unique_ptr<app::Session> session;
};

// 15-6 from its start for 110 s of game time (the chain reaches its hole within), no drawing.
void BM_WholeLevelNoDrawing(benchmark::State& state) {
  constexpr int kFrames = 6600;
  for (auto _ : state) {
    Run run({"--headless", "--no-render", "--level", "15-6", "--frames", std::to_string(kFrames)});
    if (!run.ok()) return state.SkipWithError("the session did not start");
    run.frames(kFrames);
    run.session->finish();
  }
  // Simulated seconds per wall second: the speed-up over real time.
  state.counters["x_real_time"] =
      benchmark::Counter(kFrames * kStep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelNoDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of 15-6 in play, none back end: the track markers are made and the chain is out.
// Every iteration is the next frame of the same game, so the count is fixed.
void BM_RealLevelFrame(benchmark::State& state) {
  const bool key = state.range(0) != 0;
  Run run({"--headless", "--no-render", "--level", "15-6", "--frames", "100000"});
  if (!run.ok()) return state.SkipWithError("the session did not start");
  run.frames(900);
  for (auto _ : state) {
    // A key nobody answers: what the frame pays for delivering one.
    if (key) run.session->scene().pushKey("F9");
    run.session->frame();
  }
  state.SetLabel(key ? "with a key press" : "no input");
}
BENCHMARK(BM_RealLevelFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Drawing alone of one offscreen frame of a page, after `warm` frames of it.
void BM_DrawnFrame(benchmark::State& state, std::vector<std::string> args, int warm) {
  args.insert(args.begin(), {"--headless", "--frames", "100000"});
  Run run(args);
  if (!run.ok()) return state.SkipWithError("the session did not start");
  run.frames(warm);
  engine::Scene& scene = run.session->scene();
  const long sdlBefore = engine::sdlAllocations(), ownBefore = bench::allocations();
  for (auto _ : state) engine::drawScene(scene, *scene.renderTarget());
  // Blocks allocated per frame: by our drawing path, and inside SDL (its software renderer's
  // scaled copies and turned sprites).
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - ownBefore) / frames;
  state.counters["sdl_allocs_per_frame"] = static_cast<double>(engine::sdlAllocations() - sdlBefore) / frames;
}
BENCHMARK_CAPTURE(BM_DrawnFrame, level_15_6, std::vector<std::string>{"--level", "15-6"}, 900)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, title_menu, std::vector<std::string>{}, 120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, test_map, std::vector<std::string>{"--level", "test"}, 300)
    ->Unit(benchmark::kMillisecond);

// The first start of 15-6 with an empty cache, drawn offscreen: the slowest of its first frames,
// back to back or paced at 60 Hz as a window's display paces them, from the frame the level was
// chosen on (the pictures' workers then have the rest of each sixtieth of a second, as in a
// window); workers' results taken on fixed frames as a replay takes them, or as soon as they
// are done as free play in a window takes them.
void BM_FirstLevelStart(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  const bool freePlay = state.range(1) != 0;
  double worst = 0;
  int worstAt = 0;
  for (auto _ : state) {
    Run run({"--headless", "--level", "15-6", "--frames", "100000"});
    if (!run.ok()) return state.SkipWithError("the session did not start");
    engine::workers::setFixedArrival(!freePlay);
    auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    for (int i = 0; i < 180; ++i) {
      if (paced) {
        std::this_thread::sleep_until(due);
        due += std::chrono::microseconds(16667);
      }
      const auto start = std::chrono::steady_clock::now();
      run.session->frame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (ms > worst) {
        worst = ms;
        worstAt = i + 1;
      }
    }
    run.session->finish();
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame"] = worstAt;
}
BENCHMARK(BM_FirstLevelStart)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"paced", "free_play"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
