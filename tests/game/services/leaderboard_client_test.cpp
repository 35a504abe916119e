// The companion's leaderboard against a scripted loopback server: scores kept until taken,
// what comes back to the game, and what the platform shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/store.h"
#include "game/base/GameConfig.h"
#include "game/services/LeaderboardClient.h"
#include "tests/game/services/online_fixture.h"

namespace game::test {
namespace {

// The fields that open each form posted here. The tests append the rest and compare whole bodies,
// so the order and escaping of the fields count as well as their values.
const std::string kBoardForm = "appId=8&board=com.Quillarode.Pelorinth_board1";

// The score given here is the one the board holds, which may exceed the one submitted: taken(3100)
// answers a submission of 2050.
std::string taken(int score, const std::string& key = "k1") {
  return R"({"state":"success","rank":3,"name":"Sunny Otter 4","score":)" + std::to_string(score) + R"(,"key":")" +
         key + "\"}";
}
// The name goes in twice, once in the ranking and once as the player's own entry. The key k7
// differs from the default k1 in taken(), so a match on k7 proves that the key came from the
// board's answer.
std::string board(const std::string& name = "Sunny Otter 4") {
  return R"({"state":"success","devices":2,"top":[{"rank":1,"name":"<b>Top</b>","score":900},)"
         R"({"rank":2,"name":")" + name + R"(","score":500}],"player":{"rank":2,"name":")" + name +
         R"(","score":500,"key":"k7"}})";
}

class LeaderboardClientTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // With no player in it, this answer leaves high score and key alone, so the read at start does
    // not disturb what a test sets up.
    server->setDefault({.status = 200, .body = R"({"state":"success","devices":0,"top":[],"player":null})"});
  }
  // A client as a new start of the game makes it, on this test's scene, once its first
  // request (the kept score, else the board) has its answer.
  void startClient(bool panel = false) {
    // Replacing the client while the preferences stay is what makes a second call a restart. The
    // panel callback records and returns true only when asked for; a false sends the client on to
    // the page instead.
    client.emplace(LeaderboardClient::Screen{
        [this](const std::string& url) { return pages.push_back(url), true; },
        [this, panel](const std::string& board) { return panel && (panels.push_back(board), true); },
        [this](const std::string& text) { return messages.push_back(text), true; }});
    client->attach(scene);
    frames(1);
    settle();
  }
  // Until no request runs, also none that a handled answer started.
  void settle() {
    // The body runs at least once because finish() ends with the frames that hand an outcome over,
    // and handling it may start the next request, as a rename does with the board.
    do finish();
    while (engine::net::runningWebRequests() > 0);
  }
  int kept() const { return engine::prefs().getInt(LeaderboardClient::kPendingKey); }
  // Game time passes until no request runs.
  void seconds(double s) {
    // Sixty steps stand for one second, so seconds(12) makes 720 steps.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      scene.step();
      engine::net::pollWebRequests(1);
    }
    settle();
  }
  // A GET is represented by its target and any other request by its body. The match is on the
  // prefix, so "/leaderboard.php" covers both the read and the submissions but not
  // "/leaderboard_name.php".
  std::vector<std::string> bodiesTo(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& r : server->received())
      if (r.target.rfind(path, 0) == 0) out.push_back(r.method == "GET" ? r.target : r.body);
    return out;
  }

  std::optional<LeaderboardClient> client;
  std::vector<std::string> pages, panels, messages;
};

TEST_F(LeaderboardClientTest, AScoreIsKeptUntilTheServerTakesItEvenAcrossARestart) {
  GameData::HIGHSCORE[0] = 2050;
  server->script(Server::closeAtOnce());  // the read at start
  // The replies are used in order: the first dropped connection meets the read at start, this one
  // the submission.
  server->script(Server::closeAtOnce());
  startClient();
  client->submit("2050");
  settle();
  EXPECT_EQ(kept(), 2050) << "no server: kept";
  EXPECT_FALSE(GameConfig::GemChange);

  // The game is killed; the next start sends it before anything else.
  server->script({.status = 200, .body = taken(3100)});
  startClient();
  EXPECT_EQ(bodiesTo("/leaderboard.php").back(), kBoardForm + "&phoneId=device-1&score=2050");
  EXPECT_EQ(kept(), 0);
  // The board's best was higher: the game learns it, and copies its progress on leaving.
  EXPECT_EQ(GameData::HIGHSCORE[0], 3100);
  EXPECT_TRUE(GameConfig::GemChange);
  EXPECT_EQ(client->describe().dump(),
            R"({"boardScore":3100,"lastShown":"","panelOpen":false,"pending":0,)"
            R"("player":{"name":"Sunny Otter 4","rank":3,"score":3100}})");
}

TEST_F(LeaderboardClientTest, AFailedSubmissionIsSentAgainLaterAndARefusedOneIsDropped) {
  startClient();
  server->script({.status = 503, .body = R"({"state":"error","error_type":5,"message":"down"})"});
  client->submit("700");
  settle();
  EXPECT_EQ(kept(), 700);
  // The read at start and the failed submission make two requests. Nothing more goes out in these
  // 5 seconds; the third follows within the next 12 and the fourth within 31 after that.
  seconds(5);
  EXPECT_EQ(bodiesTo("/leaderboard.php").size(), 2u) << "not at once";
  server->script({.status = 429, .body = R"({"state":"error","error_type":6,"message":"too fast"})"});
  seconds(12);
  EXPECT_EQ(kept(), 700);
  server->script({.status = 200, .body = taken(700)});
  seconds(31);
  EXPECT_EQ(kept(), 0);
  EXPECT_EQ(bodiesTo("/leaderboard.php").size(), 4u);

  // Unlike 503 and 429, a 400 clears the kept score, so the count stops at five even after 40 more
  // seconds.
  server->script({.status = 400, .body = R"({"state":"error","error_type":1,"message":"score must be ..."})"});
  client->submit("800");
  settle();
  EXPECT_EQ(kept(), 0) << "the server will never take it";
  seconds(40);
  EXPECT_EQ(bodiesTo("/leaderboard.php").size(), 5u);
}

TEST_F(LeaderboardClientTest, BadScoresAndBadRepliesChangeNothing) {
  startClient();
  for (const char* bad : {"abc", "-5", "0", "", "99999999999", "12x", " 7"}) client->submit(bad);
  settle();
  EXPECT_EQ(bodiesTo("/leaderboard.php").size(), 1u) << "only the read at start";
  EXPECT_EQ(kept(), 0);

  GameData::HIGHSCORE[0] = 10;
  // Each reply has status 200 but no usable score, so status alone must not clear the kept 20 or
  // touch the high score.
  for (const char* reply : {"not json", R"({"state":"success","score":"abc","key":5})", R"({"state":"success","score":-40})",
                            R"({"state":"success","score":1e20})", R"({"state":"success","score":99999999999})",
                            R"({"state":"success","player":{"score":"12","key":[1]}})", "[1,2]"}) {
    SCOPED_TRACE(reply);
    server->script({.status = 200, .body = reply});
    client->submit("20");
    settle();
    EXPECT_EQ(GameData::HIGHSCORE[0], 10);
    EXPECT_EQ(kept(), 20) << "not taken";
    // Without this the new client would send the kept 20 first instead of reading the board.
    engine::prefs().setInt(LeaderboardClient::kPendingKey, 0);
    startClient();
  }
}

TEST_F(LeaderboardClientTest, TheBoardOpensAsItsPageWithThePlayersKeyOrSaysItNeedsAConnection) {
  startClient();
  // show() asks for the board before it opens anything, and the key in that answer ends up in the
  // page's address.
  server->script({.status = 200, .body = board()});
  client->show();
  settle();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], server->url("/leaderboard?board=com.Quillarode.Pelorinth_board1&key=k7"));
  EXPECT_EQ(GameData::HIGHSCORE[0], 500) << "the board score comes back";

  server.reset();  // nothing answers any more
  client->show();
  settle();
  EXPECT_EQ(messages, std::vector<std::string>{LeaderboardClient::kNeedsConnection});
  // With no address there is nothing to wait for: the message is there as soon as show() returns,
  // without settle().
  GameData::ServerHost.clear();
  client->show();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(LeaderboardClientTest, ThePanelHoldsTheGameAndRenamesThePlayer) {
  startClient(true);
  server->script({.status = 200, .body = board()});
  client->show();
  settle();
  ASSERT_EQ(panels.size(), 1u);
  const auto shown = engine::Json::parse(panels[0]);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown->get("top")->asArray()->front().get("name")->asText(), "<b>Top</b>");
  EXPECT_EQ(*shown->get("player")->get("rank")->asInt(), 2);
  EXPECT_EQ(panels[0].find("k7"), std::string::npos) << "the key stays with the companion";
  EXPECT_TRUE(scene.held());
  const double time = scene.time();
  frames(10);
  EXPECT_EQ(scene.time(), time) << "the game stands behind the panel";

  // A refused rename sends the panel the board again with the server's message and keeps the key.
  server->script({.status = 200, .body = R"({"state":"error","error_type":7,"message":"That name is taken."})"});
  client->rename("Star Fish");
  settle();
  EXPECT_EQ(bodiesTo("/leaderboard_name.php").back(), kBoardForm + "&key=k7&name=Star%20Fish");
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(*engine::Json::parse(panels[1])->get("message")->asText(), "That name is taken.");

  // An accepted rename uses two replies, its own and then that of the board read anew, so they
  // must be queued in this order.
  server->script({.status = 200, .body = R"({"state":"success","rank":2,"name":"Star Cat","score":500})"});
  server->script({.status = 200, .body = board("Star Cat")});
  client->rename("Star Cat");
  settle();
  ASSERT_EQ(panels.size(), 3u) << "the board anew";
  EXPECT_EQ(*engine::Json::parse(panels[2])->get("player")->get("name")->asText(), "Star Cat");
  EXPECT_EQ(*engine::Json::parse(panels[2])->get("message")->asText(), "");

  client->panelClosed();
  EXPECT_FALSE(scene.held());
  frames(1);
  EXPECT_GT(scene.time(), time);
}

}  // namespace
}  // namespace game::test
