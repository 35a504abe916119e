// The lesson over the first play of 1-1: it is there when play starts, goes at the first shot,
// and a later play of 1-1, in this run or the next, starts without it.
#include <fstream>

#include "tests/scenario/scenario_fixture.h"

namespace {

// Each test writes a tap script into the run's folder, plays it headless in the real game and
// reads the hint's state from the JSON dumps the script leaves there.
class FirstPlayHint : public scenario::ScenarioRun {};

TEST_F(FirstPlayHint, ShowsOnTheFirstPlayOfTheFirstLevelUntilTheFirstShotAndNeverAgain) {
  // The first tap leaves the title menu for the map and the second opens the first level tile; the
  // third, between the two dumps, is the shot.
  std::ofstream(dir / "first.script") << "frames 2\ntap 240 560\nwait 2\ntap 72 160\nwait 3\ndump before.json\n"
                                         "tap 240 300\nwait 1\ndump after.json\n";
  ASSERT_EQ(game("--headless --script first.script"), 0) << err();
  const scenario::Dump before = json("before.json");
  EXPECT_EQ(*before.get("game").get("level").get("levelName").asText(), "1-1");
  EXPECT_TRUE(*before.get("game").get("firstPlayHint").get("showing").asBool());
  EXPECT_FALSE(*before.get("game").get("firstPlayHint").get("done").asBool());
  const scenario::Dump after = json("after.json");
  EXPECT_FALSE(*after.get("game").get("firstPlayHint").get("showing").asBool()) << "gone at the first shot";
  EXPECT_TRUE(*after.get("game").get("firstPlayHint").get("done").asBool());

  // The data folder is not cleared between the runs, so this start finds what the first one saved.
  std::ofstream(dir / "again.script") << "frames 2\ntap 240 560\nwait 2\ntap 72 160\nwait 3\ndump again.json\n";
  ASSERT_EQ(game("--headless --script again.script"), 0) << err();
  const scenario::Dump again = json("again.json");
  // Without this check, taps that missed the level would also leave the hint hidden and pass.
  EXPECT_EQ(*again.get("game").get("level").get("levelName").asText(), "1-1");
  EXPECT_FALSE(*again.get("game").get("firstPlayHint").get("showing").asBool()) << "never shown again";
}

TEST_F(FirstPlayHint, OtherLevelsStartWithoutIt) {
  // No 1-1 is played beforehand here, so the hint's absence comes from the level.
  std::ofstream(dir / "other.script") << "wait 3\ndump other.json\n";
  ASSERT_EQ(game("--headless --level 1-2 --script other.script"), 0) << err();
  EXPECT_FALSE(*json("other.json").get("game").get("firstPlayHint").get("showing").asBool());
}

}  // namespace
