// The leaderboards on whichever store the fixture gives (SQLite, or PostgreSQL under
// scripts/test-postgres): submissions, ranks at size, names, the page, and two servers on one
// database.
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <regex>
#include <thread>
#include <vector>

#include "server/leaderboard_page.h"
#include "server/save_store.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

const std::string kBoard = "com.Quillarode.Pelorinth_board1";

// The score is passed as text so that tests can also send what is not a number.
std::string submitForm(const std::string& phoneId, const std::string& score, const std::string& board = kBoard) {
  return formOf({{"appId", "8"}, {"board", board}, {"phoneId", phoneId}, {"score", score}});
}
std::string readQuery(const std::string& phoneId) {
  return "/leaderboard.php?" + formOf({{"appId", "8"}, {"board", kBoard}, {"phoneId", phoneId}});
}
// A rename is authorised by the player's key, not by the phone id.
std::string renameForm(const std::string& key, const std::string& name) {
  return formOf({{"appId", "8"}, {"board", kBoard}, {"key", key}, {"name", name}});
}

class Leaderboard : public ServerTest {
 protected:
  // Direct access to the boards behind the HTTP layer, which lets tests choose the time of a
  // submission.
  server::Leaderboards& boards() { return server->boards(); }
  // A device's place as the store holds it now.
  server::PlayerRow placeOf(const std::string& phoneId) {
    const auto p = boards().byPhone(kBoard, phoneId);
    EXPECT_TRUE(p);
    // If the place is missing, an empty row is returned after the failed expectation, so the test
    // goes on to report differences instead of reading an empty optional.
    return p.value_or(server::PlayerRow{});
  }
};

// The first score makes up a name and a key; later ones may only raise the best. A lower score
// gets the same reply as the best did.
TEST_F(Leaderboard, EachDeviceCountsOnceWithItsBestAndALowerScoreIsAnsweredWithTheBest) {
  start();
  const Reply first = post("/leaderboard.php", submitForm("p1", "2050"));
  ASSERT_EQ(first.status, 200) << first.raw;
  EXPECT_EQ(first.body["state"], "success");
  EXPECT_EQ(first.body["score"], 2050);
  EXPECT_EQ(first.body["rank"], 1);
  const std::string name = first.body["name"];
  // The made-up name is two capitalised words and a number from 1 to 999; "Blue Otter 42" would
  // fit.
  EXPECT_TRUE(std::regex_match(name, std::regex(R"([A-Z][a-z]{2,5} [A-Z][a-z]{1,6} [1-9]\d{0,2})"))) << name;
  EXPECT_TRUE(std::regex_match(first.body["key"].get<std::string>(), std::regex("[0-9a-f]{32}")));

  const Reply lower = post("/leaderboard.php", submitForm("p1", "900"));
  ASSERT_EQ(lower.status, 200);
  // Compares the whole body, so the name, key and rank must stay the same too, not just the score.
  EXPECT_EQ(lower.body, first.body) << "not an error: the reply names the best kept";

  ASSERT_EQ(post("/leaderboard.php", submitForm("p2", "3000")).status, 200);
  const Reply read = get(readQuery("p1"));
  ASSERT_EQ(read.status, 200) << read.raw;
  EXPECT_EQ(read.body["devices"], 2);
  // Names are made up by the server, so the expected list is assembled with the names it gave.
  EXPECT_EQ(read.body["top"], Json::parse(R"([{"rank": 1, "name": ")" + placeOf("p2").row.name +
                                          R"(", "score": 3000}, {"rank": 2, "name": ")" + name +
                                          R"(", "score": 2050}])"));
  EXPECT_EQ(read.body["player"]["rank"], 2);
  EXPECT_EQ(read.body["player"]["key"], first.body["key"]);
  // A device that never submitted can read the board, but has no place on it.
  EXPECT_TRUE(get(readQuery("p9")).body["player"].is_null());

  restart();
  // The place, with its name and key, must come from the database and not from memory.
  EXPECT_EQ(get(readQuery("p1")).body["player"], read.body["player"]);
}

// A raise needs time in proportion to the levels it takes: 10 s for each, where one level is worth
// at most kMostLevelScore.
TEST_F(Leaderboard, ABestRisesOnlyAsFastAsLevelsCanBePlayed) {
  start();
  // The real time, since the posted submission below carries none of its own and has to come right
  // after this one.
  const int64_t t0 = std::time(nullptr);
  ASSERT_EQ(boards().submit(kBoard, "p1", 1000, t0).outcome, server::Leaderboards::Submit::Raised);
  // At once through the server: the error reply, and nothing changes.
  const Reply fast = post("/leaderboard.php", submitForm("p1", "1500"));
  EXPECT_EQ(fast.status, 429) << fast.raw;
  EXPECT_EQ(fast.body["error_type"], 6);
  EXPECT_EQ(placeOf("p1").row.score, 1000);

  // Time counts from the last raise, at t0 + 10 for the third and fourth steps. Their gain needs
  // two levels, so 20 s: 15 s are too few and 30 s enough. A refused try does not restart the
  // clock, or t0 + 40 would again be only 15 s after t0 + 25. The last score is lower and
  // therefore kept out, whatever the time.
  const struct {
    int score;
    int64_t at;
    server::Leaderboards::Submit outcome;
  } steps[] = {
      {2000, t0 + 9, server::Leaderboards::Submit::TooFast},   // one level in 9 s
      {2000, t0 + 10, server::Leaderboards::Submit::Raised},    // one level in 10 s
      {1000 + 2 * server::kMostLevelScore, t0 + 25, server::Leaderboards::Submit::TooFast},  // two levels in 15 s
      {1000 + 2 * server::kMostLevelScore, t0 + 40, server::Leaderboards::Submit::Raised},
      {5, t0 + 41, server::Leaderboards::Submit::Kept},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.score) + " at " + std::to_string(s.at));
    const auto done = boards().submit(kBoard, "p1", s.score, s.at);
    EXPECT_EQ(done.outcome, s.outcome);
    // Holds for every outcome, including a refused or lower score.
    EXPECT_EQ(done.player.row.score, placeOf("p1").row.score) << "the reply names the best kept";
  }
  EXPECT_EQ(placeOf("p1").row.score, 1000 + 2 * server::kMostLevelScore);
}

TEST_F(Leaderboard, ScoresThatAreNotWholeNumbersUpToTheCapAreRefused) {
  start();
  // 779999923 is one above the cap and 99999999999 does not fit in 32 bits. "1e3", "12.5" and
  // "0x10" are forms that a lenient number parser would take or cut short.
  for (const std::string bad : {"abc", "-5", "", "1e3", "12.5", "779999923", "99999999999", "0x10"}) {
    SCOPED_TRACE(bad);
    const Reply r = post("/leaderboard.php", submitForm("p1", bad));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body["error_type"], 1);
    // rfind with position 0 matches only at the start, so the message has to begin with the name
    // of the field.
    EXPECT_EQ(r.body["message"].get<std::string>().rfind("score", 0), 0u) << r.raw;
  }
  EXPECT_EQ(post("/leaderboard.php", submitForm("p1", "2", "a board")).body["error_type"], 1);
  EXPECT_EQ(get("/leaderboard.php?appId=8&board=" + kBoard).status, 400) << "phoneId missing";
  // None of the refused submissions may have entered the device.
  EXPECT_EQ(get(readQuery("p1")).body["devices"], 0);
  // The cap itself is accepted. As the device's first entry, it has no earlier best to be measured
  // against.
  EXPECT_EQ(post("/leaderboard.php", submitForm("p1", "779999922")).body["score"], 779999922);
}

// Names are compared without regard to case and repeated spaces, and shown as typed after
// trimming.
TEST_F(Leaderboard, ANameIsChangedOnlyToAFreeOneOfLettersDigitsAndSpaces) {
  start();
  const std::string key = post("/leaderboard.php", submitForm("p1", "100")).body["key"];
  ASSERT_EQ(post("/leaderboard.php", submitForm("p2", "200")).status, 200);
  // Gives the other player a known name, which the first refused case then tries to take.
  ASSERT_EQ(post("/leaderboard_name.php", renameForm(placeOf("p2").key, "Star Fish")).body["state"], "success");

  // `because` is a part of the message expected. The literal with the right-to-left mark is split
  // because the "e" and "d" after \x8F would otherwise be read as further hex digits.
  const struct {
    std::string typed;
    const char* because;
  } refused[] = {
      {"star  FISH", "taken"},
      {"", "Please type a name"},
      {"    ", "Please type a name"},
      {"Al", "at least 3"},
      {"A very long name indeed", "at most 20"},
      {"<b>Bold</b>", "only letters"},
      {"Tab\there", "only letters"},
      {"Bell\x07", "only letters"},
      {"Mark\xE2\x80\x8F" "ed", "only letters"},  // a right-to-left mark
      {"Zoë", "only letters"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    const Reply r = post("/leaderboard_name.php", renameForm(key, c.typed));
    // A refused name is an ordinary answer with error type 7, not an HTTP error.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["error_type"], 7);
    EXPECT_NE(r.body["message"].get<std::string>().find(c.because), std::string::npos) << r.raw;
  }
  const std::string given = placeOf("p1").row.name;
  // The player still has the made-up name, so none of the refused tries was stored, not even in
  // part.
  EXPECT_TRUE(std::regex_match(given, std::regex(R"(\w+ \w+ \d+)"))) << "unchanged: " << given;

  const Reply done = post("/leaderboard_name.php", renameForm(key, "  Ace   Player 7 "));
  ASSERT_EQ(done.status, 200) << done.raw;
  // Spaces at both ends are dropped and the run of three in the middle becomes one.
  EXPECT_EQ(done.body["name"], "Ace Player 7");
  EXPECT_EQ(done.body["rank"], 2);
  // The search for a taken name has to leave out the player itself, or changing only the case
  // would be refused.
  EXPECT_EQ(post("/leaderboard_name.php", renameForm(key, "ACE player 7")).body["name"], "ACE player 7")
      << "its own name in other letters";
  EXPECT_EQ(get(readQuery("p1")).body["top"][1]["name"], "ACE player 7");
  // A well-formed key that belongs to nobody is refused in the same way as a bad name.
  EXPECT_EQ(post("/leaderboard_name.php", renameForm("0123456789abcdef0123456789abcdef", "Nobody")).body["error_type"],
            7);
}

// Runs each write of the boards as a savepoint of one transaction held open, so that many
// submissions cost one commit.
class OneTransaction : public server::SqlAccess {
 public:
  // Keeps only a reference: the session, and the transaction open on it, must outlast this object.
  explicit OneTransaction(server::SqlSession& session) : session_(session) {}
  // RELEASE merges the savepoint into the open transaction and does not commit. Work that fails is
  // undone alone, leaving earlier entries of the batch in place.
  bool write(const Work& work) override {
    if (!session_.run("SAVEPOINT entry").ok) return false;
    if (work(session_)) return session_.run("RELEASE entry").ok;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to be
    // released; otherwise each failure would leave one more nested level.
    session_.run("ROLLBACK TO entry");
    session_.run("RELEASE entry");
    return false;
  }
  // Uses the same session, so it also sees what the open transaction has written but not yet
  // committed.
  bool read(const Work& work) const override { return work(session_); }

 private:
  server::SqlSession& session_;
};

// Checks the stored ranks against ranks worked out from a plain sorted list, first entering 10,000
// devices and then raising some.
TEST_F(Leaderboard, TopAndRanksHoldWithTenThousandDevicesAndAfterTheyRise) {
  start();
  // Scores spread over the bands of every level of the tallies, with ties.
  auto scoreOf = [](int i) {
    // A thousand devices tie at 50,000, which tests that equal scores share a rank.
    if (i % 10 == 0) return 50'000;
    // 200 devices lie far apart: i = 51 gives 17,000,000 * 11 + 51 = 187,000,051. The largest are
    // near 527 million, below the cap and within an int.
    if (i % 50 == 1) return 17'000'000 * (i % 40) + i;
    // The product reaches about 10 billion for the last devices, hence the 64-bit arithmetic
    // before the remainder brings it back into int range.
    return static_cast<int>((int64_t{i} * 7919 * 131) % 3'500'000);
  };
  constexpr int kDevices = 10'000;
  std::string error;
  // A second store on the server's database, whose `write` allows many entries in a single
  // transaction.
  auto store = server::SaveStore::open(options.database, options.dataDir / "pelorinta-server.sqlite3", 1,
                                       std::chrono::seconds(5), error);
  ASSERT_TRUE(store) << error;
  // In batches: PostgreSQL walks every version a transaction left of a row it updates again.
  for (int first = 0; first < kDevices; first += 250) {
    // 40 transactions of 250 entries each. Returning false from the work makes the write fail, and
    // the assertion ends the test at the first bad batch.
    ASSERT_TRUE(store->write([&](server::SqlSession& s) {
      OneTransaction batch(s);
      // Boards set up on `batch` make their writes savepoints of this transaction instead of
      // committing each one.
      server::Leaderboards entering(batch);
      for (int i = first; i < first + 250; ++i) {
        if (entering.submit(kBoard, "d" + std::to_string(i), scoreOf(i), 1000).outcome !=
            server::Leaderboards::Submit::Raised)
          return false;
      }
      return true;
    }));
  }
  std::map<std::string, int> scores;
  for (int i = 0; i < kDevices; ++i) scores["d" + std::to_string(i)] = scoreOf(i);
  // A few rise, across the bands of every level.
  for (int i = 3; i < kDevices; i += 331) {
    // The expected score is raised along with the stored one. The 31 devices rise at time 2000,
    // 1000 s after they entered, long enough for this gain.
    scores["d" + std::to_string(i)] += 1'100'000;
    ASSERT_EQ(boards().submit(kBoard, "d" + std::to_string(i), scores["d" + std::to_string(i)], 2000).outcome,
              server::Leaderboards::Submit::Raised);
  }
  std::vector<int> sorted;
  for (const auto& [phone, score] : scores) sorted.push_back(score);
  // Sorting through reverse iterators leaves the highest score first.
  std::sort(sorted.rbegin(), sorted.rend());
  // One more than the devices above.
  auto expectedRank = [&](int score) {
    // With std::greater the search finds the first score that is not above the given one, and its
    // index is the number of devices above. In 9, 7, 7, 5 a score of 7 has index 1 and so rank 2,
    // and 5 has rank 4.
    return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), score, std::greater<>()) - sorted.begin()) + 1;
  };

  const auto top = boards().top(kBoard);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->devices, kDevices);
  // The list stops at 100 rows, while `devices` counts the whole board.
  ASSERT_EQ(top->rows.size(), 100u);
  for (size_t i = 0; i < top->rows.size(); ++i) {
    // Compares scores and ranks but not names, so the order among equal scores stays open.
    EXPECT_EQ(top->rows[i].score, sorted[i]);
    EXPECT_EQ(top->rows[i].rank, expectedRank(sorted[i]));
  }
  // A step of 97 reaches all three kinds of score above, ties included, and places far below the
  // visible list.
  for (int i = 0; i < kDevices; i += 97) {
    const std::string phone = "d" + std::to_string(i);
    EXPECT_EQ(placeOf(phone).row.rank, expectedRank(scores[phone])) << phone << " at " << scores[phone];
  }
}

TEST_F(Leaderboard, TwoServersOnOneDatabaseShowOneBoard) {
  if (!schema.active()) GTEST_SKIP() << "PostgreSQL only (scripts/test-postgres)";
  start();
  server::Options second = options;
  // The second server gets a data folder of its own; what the two share is the database.
  second.dataDir = dir / "second";
  std::string error;
  auto other = server::ReferenceServer::open(second, error);
  ASSERT_TRUE(other) << error;
  // The same new device entering through both at once is entered once.
  server::Leaderboards::Submit there{};
  std::thread through([&] { there = other->boards().submit(kBoard, "p1", 700, 100).outcome; });
  const auto here = boards().submit(kBoard, "p1", 700, 100).outcome;
  through.join();
  // Either server may win the race. Taking the smaller and the larger outcome checks for exactly
  // one Raised and one Kept in either order, which relies on Raised coming before Kept in the
  // enum.
  EXPECT_EQ(std::min(here, there), server::Leaderboards::Submit::Raised);
  EXPECT_EQ(std::max(here, there), server::Leaderboards::Submit::Kept);
  EXPECT_EQ(other->boards().submit(kBoard, "p2", 900, 100).outcome, server::Leaderboards::Submit::Raised);
  // Both servers must show the same board, including the entry of p2 that was made through just
  // one of them.
  for (server::Leaderboards* b : {&boards(), &other->boards()}) {
    const auto top = b->top(kBoard);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->devices, 2);
    ASSERT_EQ(top->rows.size(), 2u);
    EXPECT_EQ(top->rows[0].score, 900);
    EXPECT_EQ(b->byPhone(kBoard, "p1")->row.rank, 2);
  }
}

// Takes the board tables away and sets the version back, then expects the next start to create
// them again without losing saves.
TEST_F(Leaderboard, AStoreOfTheSchemaBeforeTheBoardsIsBroughtUpToIt) {
  start();
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "3", "2050", "0|0|0|0|0|0", "1200|850|0|0|0|0")).status, 200);
  stop();
  const char* undo = "DROP TABLE board_entries; DROP TABLE board_tallies;";
  if (schema.active()) {
    // The two databases number their schemas separately: the one before the boards is version 2 on
    // PostgreSQL but user_version 1 on SQLite.
    ASSERT_TRUE(schema.run(std::string(undo) + " UPDATE pelorinta_schema SET version = 2"));
  } else {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((options.dataDir / "pelorinta-server.sqlite3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, (std::string(undo) + " PRAGMA user_version = 1").c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  start();
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body["Gems"], 3);
  // Rank 1 shows that the new tables exist and start out empty.
  EXPECT_EQ(post("/leaderboard.php", submitForm("p1", "2050")).body["rank"], 1);
}

// Without a key the page is read-only; with one it marks the player's row and offers the form.
TEST_F(Leaderboard, ThePageShowsTheBoardAndChangesANameThroughItsForm) {
  start();
  const std::string key = post("/leaderboard.php", submitForm("p1", "1234567")).body["key"];
  ASSERT_EQ(post("/leaderboard.php", submitForm("p2", "99")).status, 200);

  const Reply open = get("/leaderboard");
  EXPECT_EQ(open.status, 200);
  EXPECT_EQ(open.contentType, "text/html; charset=utf-8");
  EXPECT_NE(open.raw.find("2 players"), std::string::npos);
  EXPECT_NE(open.raw.find("1,234,567"), std::string::npos);
  EXPECT_EQ(open.raw.find("<form"), std::string::npos) << "no player without a key";
  EXPECT_EQ(open.raw.find("<script"), std::string::npos);

  const Reply mine = get("/leaderboard?" + formOf({{"board", kBoard}, {"key", key}}));
  // The row is matched up to the name, so the mark, the rank and the player must belong together.
  EXPECT_NE(mine.raw.find("<tr class=\"mine\"><td class=\"rank\">1</td><td>" + placeOf("p1").row.name),
            std::string::npos) << mine.raw;
  EXPECT_NE(mine.raw.find("<form method=\"post\""), std::string::npos);

  // A refused name returns the page itself with status 200, the reason and the typed text still in
  // the field.
  const Reply refused = post("/leaderboard", formOf({{"board", kBoard}, {"key", key}, {"name", "<img src=x>"}}));
  EXPECT_EQ(refused.status, 200);
  EXPECT_NE(refused.raw.find("only letters"), std::string::npos);
  EXPECT_NE(refused.raw.find("value=\"&lt;img src=x&gt;\""), std::string::npos) << "typed text shown escaped";
  // The escaped text starts with "&lt;img", so a literal "<img" could only be markup taken from
  // the input.
  EXPECT_EQ(refused.raw.find("<img"), std::string::npos);

  const Reply renamed = post("/leaderboard", formOf({{"board", kBoard}, {"key", key}, {"name", "Top Cat"}}));
  // 303 makes the browser fetch the page anew with GET, so a reload does not send the form again.
  EXPECT_EQ(renamed.status, 303);
  EXPECT_EQ(placeOf("p1").row.name, "Top Cat");
  EXPECT_EQ(get("/leaderboard?board=a%20b").status, 400);
}

// Calls the page function directly, with markup in each text, including values such as the key and
// the board that the server would normally not let through in this form.
TEST(LeaderboardPage, EveryTextFromOutsideIsEscaped) {
  server::BoardPageView view;
  view.board = "b\"><script>";
  view.top.rows = {{1, "<i>x</i>", 10}, {2, "a&b 'c'", 5}};
  view.top.devices = 2;
  // The quote inside the key would end an attribute early if it were written as it is.
  view.player = server::PlayerRow{{2, "a&b 'c'", 5}, "k\"ey"};
  view.message = "<refused>";
  view.typed = "\"><b>";
  const std::string html = server::boardPage(view);
  // None of these may appear anywhere in the page. The quotes matter as much as the angle
  // brackets, since some texts stand inside attributes.
  for (const char* raw : {"<script>", "<i>", "<refused>", "\"><b>", "'c'", "k\"ey"})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  // The texts must still be there in escaped form; a page that simply dropped them would pass the
  // loop above.
  for (const char* escaped : {"&lt;i&gt;x&lt;/i&gt;", "a&amp;b &#39;c&#39;", "&lt;refused&gt;", "value=\"&quot;&gt;&lt;b&gt;\"",
                              "value=\"b&quot;&gt;&lt;script&gt;\""})
    EXPECT_NE(html.find(escaped), std::string::npos) << escaped;
}

}  // namespace
}  // namespace server_test
