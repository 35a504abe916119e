/*
 * Plants a score string in the SQLite store, runs the game twice on that folder and compares the
 * second run's state dump with what was planted.
 */
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "engine/platform/desktop/store.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

using SavedProgressRun = ScenarioRun;

// Start-up reads the store file a previous run left, and the state dump shows what it read.
TEST_F(SavedProgressRun, StartUpReadsTheStoreFileItFinds) {
  // Two levels carry scores, so level 3 is unlocked and the high score is 1200 + 850 = 2050. The
  // "x" is read as 0, and the six entries are filled up to 78.
  engine::openSqliteStore(dir / "data" / "prefs.sqlite3")->setString("levelScoreString", "1200|850|x|0|0|0");
  ASSERT_EQ(game("--headless --no-render --frames 2"), 0) << err();
  ASSERT_EQ(game("--headless --no-render --frames 2 --dump-state dump.json"), 0) << err();

  const Dump dump = json("dump.json");
  const Dump progress = dump.get("game")->get("progress");
  EXPECT_EQ(*progress->get("unlock_level")->asInt(), 3);
  EXPECT_EQ(*progress->get("current_level")->asInt(), 3);
  EXPECT_EQ(*progress->get("highscore")->asInt(), 2050);
  const auto& scores = *progress->get("scores")->asArray();
  ASSERT_EQ(scores.size(), 78u);
  EXPECT_EQ(*scores[0].asInt(), 1200);
  EXPECT_EQ(*scores[1].asInt(), 850);
  EXPECT_EQ(*scores[2].asInt(), 0);
  EXPECT_EQ(progress->get("stars")->asArray()->size(), 78u);
  // One for each of the two runs above.
  EXPECT_EQ(engine::openSqliteStore(dir / "data" / "prefs.sqlite3")->getInt("logTime"), 2);
}

}  // namespace
}  // namespace scenario
