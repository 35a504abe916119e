// The heavy step of a level start: the map record's paths split and every path resampled into
// its chain's waypoints, as the loading overlay does it, for the longest map and a two-path one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/base/Utility.h"
#include "game/levels/Levels.h"
#include "game/levels/Loading.h"
#include "game/shell/GameScene.h"

namespace {

void BM_LoadingPaths(benchmark::State& state, const char* map) {
  game::ResetGameStatics();
  engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
  engine::Scene scene;
  auto& page = scene.createObject("MainPage").addComponent<game::MainPage>();
  page.level = std::make_unique<game::Level>(&page);
  // Only the paths: shooters, coins and holes would pile up objects over the iterations.
  auto record = game::Utility::GetLevelDataClass(map);
  record->cannons.clear();
  record->coins.clear();
  record->bgPos.clear();
  size_t waypoints = 0;
  for (size_t at = 0; at != std::string::npos; at = record->paths.find('|', at + 1)) ++waypoints;
  const int chains = record->paths.find("|1,") != std::string::npos ? 2 : 1;
  // Chains without a page: the walk's track markers would also pile up as scene objects.
  for (int c = 0; c < chains; ++c) page.level->ballLines.push_back(std::make_unique<game::BallLine>(nullptr));
  auto& loading = scene.createObject("Loading").addComponent<game::Loading>();
  loading.rootMovie = page.gameObject();

  for (auto _ : state) {
    loading.InitLevel(record.get());
    benchmark::DoNotOptimize(page.level->ballLines[0]->points.data());
  }
  state.counters["record_points"] = static_cast<double>(waypoints);
  size_t resampled = 0;
  for (const auto& line : page.level->ballLines) resampled += line->points.size();
  state.counters["waypoints"] = static_cast<double>(resampled);
}
BENCHMARK_CAPTURE(BM_LoadingPaths, dead_reckoning, "dead_reckoning")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadingPaths, hands_of_doom, "hands_of_doom")->Unit(benchmark::kMicrosecond);

// Level initialisation as the game does it on the frame after the picture arrives: the record
// looked up and split, every path resampled, and the track markers made on the gameplay page.
void BM_LevelInit(benchmark::State& state, int stage, int levelNo) {
  engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::ResetGameStatics();
    auto scene = std::make_unique<engine::Scene>();
    game::BuildGameScene(*scene);
    auto& page = scene->createObject("MainPage").addComponent<game::MainPage>();
    page.MakeLayers();
    page.level = std::make_unique<game::Level>(&page);
    page.level->stageIndex = stage - 1;
    page.level->levelIndex = levelNo - 1;
    game::TakeCatalogueSetup(*page.level, game::Levels());
    auto& loading = scene->createObject("Loading").addComponent<game::Loading>();
    loading.rootMovie = page.gameObject();
    state.ResumeTiming();

    loading.InitLevel(game::Utility::GetLevelDataClass(page.level->backgroundScreen).get());

    state.PauseTiming();
    objects = 0;
    scene->forEachObject([&](engine::GameObject, int) { ++objects; });
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK_CAPTURE(BM_LevelInit, level_15_6, 15, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
