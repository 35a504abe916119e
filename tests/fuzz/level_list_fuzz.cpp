// Level list texts ("3|2|0|..."): from the saved progress, a restored copy or the companion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The initialiser of a static runs once, on the first input, so later runs don't set the sink
  // again.
  static const bool quiet = [] {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The lists are static and outlive a run. Without the reset an input could fail because of the
  // one before it and not reproduce alone.
  game::GameData::ResetStatics();
  engine::setPrefs(engine::makeMemoryStore());
  game::LevelConfig::total_level = 105;
  game::GameData::InitAry();
  game::GameData::InitLevelAry(text, "star");
  game::GameData::InitHintAry(text);
  game::GameData::LoadGameData(0, "score", text);
  game::GameData::GetUnlockLevel(text);
  // Compared with the written text, not the input, which may be malformed: only what was written
  // has to survive a second reading unchanged.
  const std::string written = game::GameData::LevelListText(game::GameData::levelScoreAry);
  game::GameData::InitLevelAry(written, "score");
  if (game::GameData::LevelListText(game::GameData::levelScoreAry) != written) __builtin_trap();
  return 0;
}
