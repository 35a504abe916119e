// Scenario tests read dumps through scenario::Dump, so a dump without a key fails the test with
// the path instead of crashing the whole run.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

std::string failure(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no failure";
}

TEST(DumpReading, AMissingMemberOrAnotherKindNamesThePathWalked) {
  const Dump dump(*engine::Json::parse(R"({"game": {"windows": [{"name": "PauseWin"}], "score": 3}})"));
  EXPECT_EQ(*dump.get("game")->get("windows")->asArray()->at(0).get("name")->asText(), "PauseWin");
  EXPECT_EQ(*dump.get("game")->get("score")->asInt(), 3);
  EXPECT_EQ(failure([&] { (void)*dump.get("game")->get("windows")->asArray()->at(0).get("Id")->asInt(); }),
            "$.game.windows[0].Id: no member");
  EXPECT_EQ(failure([&] { (void)*dump.get("game")->get("score")->asText(); }), "$.game.score: not a text");
  EXPECT_EQ(failure([&] { (void)dump.get("game")->get("score")->asArray()->size(); }), "$.game.score: not an array");
  EXPECT_EQ(failure([&] { (void)*Dump().get("game")->asInt(); }), "$.game: no member");
}

}  // namespace
}  // namespace scenario
