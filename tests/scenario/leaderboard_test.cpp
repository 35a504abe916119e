// The leaderboard on the desktop against the reference server: a level won puts the device on the
// board with its high score, and the ranking button of the title menu opens the board's page in
// the browser (a stand-in xdg-open on PATH writes down the address it is given).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "tests/scenario/aiming_player.h"
#include "tests/scenario/reference_server.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

const std::string kBoard = "com.Quillarode.Pelorinth_board1";

std::string fetched(const std::string& url) {
  auto r = engine::net::get(url);
  for (int i = 0; i < 2000 && !r->done(); ++i) engine::net::pollWebRequests(5);
  return r->succeeded() ? std::string(r->text()) : std::string();
}

// The program's PATH with a folder in front, for as long as it lives.
class PathInFront {
 public:
  explicit PathInFront(const std::filesystem::path& dir) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", (dir.string() + ":" + old_).c_str(), 1);
  }
  ~PathInFront() { ::setenv("PATH", old_.c_str(), 1); }
  PathInFront(const PathInFront&) = delete;
  PathInFront& operator=(const PathInFront&) = delete;

 private:
  std::string old_;
};

using LeaderboardRun = ScenarioRun;

TEST_F(LeaderboardRun, AWonLevelPutsTheDeviceOnTheBoardAndTheTrophyOpensItsPage) {
  ReferenceServerProcess server(dir / "server", "{}");
  ASSERT_TRUE(server.start());
  const AimedGame played = playAimed({"--headless", "--no-render", "--level", "test", "--seed", "5", "--data-dir",
                                      (dir / "data").string(), "--frames", "40000", "--server", server.url()});
  ASSERT_TRUE(played.end.isObject() && flag(*played.end.get("level"), "youWin")) << "the level was not won";
  const int64_t high = *played.end.get("progress")->get("highscore")->asInt();
  ASSERT_GT(high, 0);

  const std::string device = engine::files::readFile(dir / "data" / "device-id").value_or("");
  const auto board = engine::Json::parse(fetched(
      server.url() + "leaderboard.php?" +
      engine::net::encodeFields({{"appId", "8"}, {"board", kBoard}, {"phoneId", device}})));
  ASSERT_TRUE(board && board->get("player") && board->get("player")->isObject()) << "not on the board";
  const engine::Json& player = *board->get("player");
  EXPECT_EQ(*player.get("score")->asInt(), high);
  EXPECT_EQ(*player.get("rank")->asInt(), 1);

  // The title menu in a window, its trophy tapped.
  std::filesystem::create_directories(dir / "bin");
  const std::filesystem::path opened = dir / "opened.txt";
  {
    std::ofstream fake(dir / "bin" / "xdg-open");
    fake << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
  }
  std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  std::ofstream(dir / "rank.script") << "frames 10\ntap 65 725\nsettle\nframes 5\ndump rank.json\nquit\n";
  {
    PathInFront path(dir / "bin");
    ASSERT_EQ(game("--server " + server.url() + " --frames 600 --script rank.script"), 0) << err();
  }
  const Dump dump = json("rank.json");
  bool asked = false;
  for (const Dump& e : *dump.get("game")->get("companionEvents")->asArray()) asked |= *e.get("event")->asText() == "ShowLeaderBoard";
  EXPECT_TRUE(asked);

  const std::string page = server.url() + "leaderboard?" +
                           engine::net::encodeFields({{"board", kBoard}, {"key", *player.get("key")->asText()}});
  std::string address;
  for (int i = 0; i < 100 && address.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the browser starts apart from the game
    address = engine::files::readFile(opened).value_or("");
  }
  EXPECT_EQ(address, page + "\n");
  EXPECT_EQ(*dump.get("game")->get("companion")->get("leaderboard")->get("lastShown")->asText(), page);
  const std::string html = fetched(page);
  EXPECT_NE(html.find("<tr class=\"mine\"><td class=\"rank\">1</td><td>" + *player.get("name")->asText()),
            std::string::npos)
      << html;
}

}  // namespace
}  // namespace scenario
