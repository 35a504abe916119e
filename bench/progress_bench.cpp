// Saved progress on a store file: what a win costs (one transaction that re-reads and merges what
// the store holds, synced to disk) and what a game's look at the store for other writers costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/storage/store.h"
#include "engine/platform/desktop/store.h"
#include "game/base/LevelConfig.h"
#include "game/levels/Levels.h"
#include "game/services/GameData.h"
#include "game/shell/GameScene.h"

namespace {

// A fresh process on a fresh store file, with the whole catalogue.
class Progress {
 public:
  Progress() : dir_(std::filesystem::temp_directory_path() / "pelorinta-bench-progress") {
    std::filesystem::remove_all(dir_);
    game::ResetGameStatics();
    const int levels = static_cast<int>(game::Levels().levelList.size());
    game::LevelConfig::total_level = levels;
    game::LevelConfig::min_level = levels;
    engine::setPrefs(engine::openSqliteStore(dir_ / "prefs.sqlite3"));
    game::GameData::InitAry();
    game::GameData::InitGameData();
  }
  ~Progress() {
    engine::setPrefs(engine::makeMemoryStore());
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

void BM_WinSavedToStoreFile(benchmark::State& state) {
  Progress progress;
  int score = 1000;
  for (auto _ : state) {
    ++score;  // always better: every win is written
    game::GameData::SaveLeveStarAndScore(1 + score % game::LevelConfig::total_level, 0, score);
  }
}
BENCHMARK(BM_WinSavedToStoreFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Nothing changed by another game: the look a running game takes twice a second.
void BM_LookAtStoreForOtherGames(benchmark::State& state) {
  Progress progress;
  for (auto _ : state) game::GameData::FollowStore();
}
BENCHMARK(BM_LookAtStoreForOtherGames)->Unit(benchmark::kMicrosecond);

}  // namespace
