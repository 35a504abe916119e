// Several server programs on one database, stopping under load, and a database that goes away.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "tests/server/deployment_fixture.h"

namespace server_test {
namespace {

// A level score list of six levels, `level` at `value`, the others 0.
std::string oneLevel(int level, int value) {
  // Builds the list from left to right: oneLevel(2, 7) gives "0|0|7|0|0|0". The separator goes
  // before every entry but the first, so none trails.
  std::string text;
  for (int i = 0; i < 6; ++i) text += (i ? "|" : "") + std::to_string(i == level ? value : 0);
  return text;
}

// Saves through one program must be visible through the other at once, and concurrent saves of one
// phone through both must merge instead of overwriting each other.
TEST_F(Deployment, TwoServersOnOneStoreServeTheSamePlayersAndMergeTheirSaves) {
  // Each program asks for port 0, so the two get free ports of their own while they share the
  // store.
  auto a = launch(), b = launch();
  ASSERT_TRUE(a->port() && b->port());
  ASSERT_EQ(saveTo(a->port(), saveForm("p1", "12", "2050", "1|0|0|0|0|0", "1200|0|0|0|0|0")).status, 200);
  const Reply there = restoreFrom(b->port(), "p1");
  EXPECT_EQ(there.body["LevelScoreString"], "1200|0|0|0|0|0") << there.raw;
  EXPECT_EQ(there.body["Gems"], 12);

  // Each sender raises its own level through one of the two; a lost update leaves a level behind.
  std::vector<std::thread> senders;
  // Even levels go to b and odd ones to a, so three threads write through each program to the same
  // phone.
  for (int level = 0; level < 6; ++level) {
    // `level` is captured by value because the loop changes it. The rest may be references, since
    // the threads are joined before this scope ends.
    senders.emplace_back([&, level] {
      const int to = level % 2 ? a->port() : b->port();
      for (int round = 1; round <= 8; ++round) {
        httplib::Client c("127.0.0.1", to);
        // Each form carries 0 for the five other levels, so the final list can hold 8 everywhere
        // only if the server keeps the higher value per level and reads and writes the copy as one
        // step.
        const auto r = c.Post("/app_request.php", saveForm("p2", "1", "1", "0|0|0|0|0|0", oneLevel(level, round)),
                              "application/x-www-form-urlencoded");
        EXPECT_TRUE(r && r->status == 200);
      }
    });
  }
  // All 48 saves have to be answered before the merged list is read.
  for (auto& t : senders) t.join();
  EXPECT_EQ(restoreFrom(a->port(), "p2").body["LevelScoreString"], "8|8|8|8|8|8");
  EXPECT_EQ(a->stop(), 0);
  EXPECT_EQ(b->stop(), 0);
}

// An answer of 200 is a promise that the save survives a stop. The test notes the last round
// acknowledged per phone, ends the program under load, and compares the notes with what a new
// program restores.
TEST_F(Deployment, EverySaveAcknowledgedBeforeATerminateIsKept) {
  auto program = launch();
  ASSERT_GT(program->port(), 0);
  const int to = program->port();
  constexpr int kPhones = 8;
  // Eight threads count up while the main thread polls, hence the atomic. `lastKept` needs none:
  // each thread writes just its own slot, and it is read after the joins.
  std::atomic<int> acknowledged = 0;
  std::vector<int> lastKept(kPhones, 0);
  std::vector<std::thread> senders;
  for (int phone = 0; phone < kPhones; ++phone) {
    senders.emplace_back([&, phone] {
      httplib::Client c("127.0.0.1", to);
      c.set_keep_alive(phone % 2 == 0);  // kept-alive connections too must let the server end
      // The bound merely keeps the loop finite. A sender normally leaves at the first failed
      // reply, once the program is ending.
      for (int round = 1; round <= 2000; ++round) {
        const auto r = c.Post("/app_request.php",
                              saveForm("burst" + std::to_string(phone), "1", std::to_string(round), "0",
                                       std::to_string(round)),
                              "application/x-www-form-urlencoded");
        // Nothing is noted for a failed round, though the server may have stored it before the
        // connection broke. The check at the end allows for that.
        if (!r || r->status != 200) return;
        lastKept[static_cast<size_t>(phone)] = round;
        ++acknowledged;
      }
    });
  }
  while (acknowledged < 100) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The stop comes before the joins on purpose: the senders are still posting, so the program has
  // to end with requests under way and still exit with 0.
  EXPECT_EQ(program->stop(SIGTERM), 0);
  for (auto& t : senders) t.join();

  // The new program gets a new port and knows only what the store holds.
  program = launch();
  for (int phone = 0; phone < kPhones; ++phone) {
    SCOPED_TRACE(phone);
    const Reply r = restoreFrom(program->port(), "burst" + std::to_string(phone));
    // With 100 acknowledgements shared among eight senders, one phone may have had none. Nothing
    // was promised to it, so a failed restore is fine there.
    if (lastKept[static_cast<size_t>(phone)] == 0) continue;
    ASSERT_EQ(r.body["state"], "success") << r.raw;
    // At least, not equal: if round 37 was the last one acknowledged, a restored 38 is a save
    // whose reply was lost and passes, while 36 is a lost save and fails.
    EXPECT_GE(std::stoi(r.body["score"].get<std::string>()), lastKept[static_cast<size_t>(phone)]);
  }
}

// The server's SQLite file, opened beside the server; `sql` run on it first.
sqlite3* openStore(const std::filesystem::path& dataDir, const char* sql) {
  // The caller owns the returned handle and has to close it; sendTogether does so for its callers.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open((dataDir / "pelorinta-server.sqlite3").c_str(), &db), SQLITE_OK);
  // The server may hold a lock at this moment. SQLite then retries for up to five seconds instead
  // of failing at once with SQLITE_BUSY.
  sqlite3_busy_timeout(db, 5000);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  return db;
}

// Tests of saves that end up in one SQLite transaction. Holding the write lock from a second
// connection makes that grouping happen at will.
class SharedCommits : public Deployment {
 protected:
  // The base set-up runs first, as the skip asks its `schema`. A skip raised in SetUp also keeps
  // the test body from running.
  void SetUp() override {
    Deployment::SetUp();
    if (schema.active()) GTEST_SKIP() << "SQLite only: its saves share commits";
  }
  // Sends the saves while `db` holds the write lock: the first one's commit waits for it and the
  // others queue up behind, in the order given, to go in one transaction. The reply statuses.
  std::vector<int> sendTogether(sqlite3* db, const std::vector<std::string>& forms) {
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and hold
    // nobody up.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Sized before the threads start, so each writes its own element and the vector never moves
    // under them.
    std::vector<int> statuses(forms.size());
    std::vector<std::thread> senders;
    for (size_t i = 0; i < forms.size(); ++i) {
      senders.emplace_back([&, i] { statuses[i] = post("/app_request.php", forms[i]).status; });
      // The order rests on time alone: 100 ms for the first save to reach the locked database,
      // then 20 ms between the others so that they arrive as listed.
      std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 100 : 20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Releases the lock. It must come before the joins, because the senders wait for replies that
    // cannot be given while the lock is held.
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    for (auto& t : senders) t.join();
    sqlite3_close(db);
    return statuses;
  }
};

// A save that fails while its stored copy is being read must not drag down the others of its
// transaction, and several saves of one phone in it must build on each other.
TEST_F(SharedCommits, OnePhonesSavesMergeInOrderAndAnUnreadableCopyFailsOnlyItsOwn) {
  start();
  // The row has to exist before the UPDATE below can spoil its star list.
  ASSERT_EQ(post("/app_request.php", saveForm("broken", "1", "1", "0|0|0|0|0|0", oneLevel(0, 1))).status, 200);
  sqlite3* db = openStore(options.dataDir, "UPDATE saves SET star_list = 'x' WHERE phone_id = 'broken'");
  // This save is the one that waits for the lock; those behind it form the group under test.
  std::vector<std::string> forms = {saveForm("first", "1", "1", "0|0|0|0|0|0", oneLevel(0, 1))};
  for (int level = 0; level < 6; ++level) {
    forms.push_back(saveForm("p1", std::to_string(level + 1), "1", "0|0|0|0|0|0", oneLevel(level, 7)));
    // Placed after the third of six saves, so that the group has good saves both before and after
    // the failing one.
    if (level == 2) forms.push_back(saveForm("broken", "2", "2", "0|0|0|0|0|0", oneLevel(0, 2)));
  }
  // Index 0 is "first", 1 to 3 are levels 0 to 2, index 4 is "broken" with its 500, and 5 to 7 are
  // levels 3 to 5.
  EXPECT_EQ(sendTogether(db, forms), (std::vector<int>{200, 200, 200, 200, 500, 200, 200, 200}));
  const Reply r = get("/app_request.php?" + deviceQuery("p1"));
  EXPECT_EQ(r.body["LevelScoreString"], "7|7|7|7|7|7");
  EXPECT_EQ(r.body["Gems"], 6);  // the latest sent
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("first")).body["state"], "success");
}

// The counterpart of the test above: when a write itself fails, the whole transaction is lost, so
// no member may be told that its save was kept.
TEST_F(SharedCommits, AGroupThatCannotBeWrittenAnswersEveryMemberWithAnErrorAndKeepsNothing) {
  start();
  // The trigger makes the database refuse the insert for one phone, a failure that shows only
  // while the group is being written.
  sqlite3* db = openStore(options.dataDir,
                          "CREATE TRIGGER refuse BEFORE INSERT ON saves WHEN NEW.phone_id = 'refused'"
                          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const std::vector<int> statuses =
      sendTogether(db, {saveForm("first", "1", "1", "0", "1"), saveForm("p1", "1", "1", "0", "1"),
                        saveForm("refused", "1", "1", "0", "1"), saveForm("p2", "1", "1", "0", "1")});
  // "first" went in a transaction before the group and succeeds. "p1", queued before the refused
  // save, fails just like "p2" behind it.
  EXPECT_EQ(statuses, (std::vector<int>{200, 500, 500, 500}));
  for (const char* phone : {"p1", "refused", "p2"})
    EXPECT_EQ(get("/app_request.php?" + deviceQuery(phone)).body["error_type"], 3) << phone;
}

// The server's connections are cut from the database side. It may answer with errors for a moment
// but has to recover without a restart.
TEST_F(Deployment, ADatabaseThatGoesAwayGivesErrorRepliesAndIsReachedAgain) {
  if (!schema.active()) GTEST_SKIP() << "PostgreSQL only (scripts/test-postgres)";
  start();
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "3", "30", "1", "30")).status, 200);
  // What a restart of the database does to the server's connections.
  ASSERT_TRUE(schema.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" +
                         schema.name() + "' AND pid <> pg_backend_pid()"));
  // How many calls meet a dead connection is left open: each of these three may succeed or report
  // error 5. The call after them has to succeed.
  for (int i = 0; i < 3; ++i) {
    const Reply r = get("/app_request.php?" + deviceQuery("p1"));
    EXPECT_TRUE(r.status == 200 || (r.status == 500 && r.body["error_type"] == 5)) << r.raw;
  }
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body["Gems"], 3);
  EXPECT_EQ(post("/app_request.php", saveForm("p1", "4", "40", "1", "40")).status, 200);
}

// Saves and activations written under schema version 1 have to survive the upgrade, names
// included.
TEST_F(Deployment, AStoreOfTheFormerSchemaIsBroughtUpKeepingItsCopies) {
  if (!schema.active()) GTEST_SKIP() << "PostgreSQL only (scripts/test-postgres)";
  start();
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "3", "30", "1", "30", "Zoë")).status, 200);
  ASSERT_EQ(get("/activate.php?" + deviceQuery("p1", "Zoë")).status, 200);
  // The server is stopped before its tables change, so that the next start is what finds the old
  // layout.
  stop();
  // As the former server left it: device names as text.
  for (const char* table : {"saves", "activations"})
    ASSERT_TRUE(schema.run(std::string("ALTER TABLE ") + table +
                           " ALTER COLUMN phone_name TYPE TEXT USING convert_from(phone_name, 'UTF8')"));
  // With the version set back, the next start takes the store for an old one and converts it.
  ASSERT_TRUE(schema.run("UPDATE pelorinta_schema SET version = 1"));

  start();
  bool failed = true;
  // Reads the name from the store itself, so that the converted bytes are checked apart from any
  // reply.
  EXPECT_EQ(server->saves().restore("p1", failed)->device.phoneName, "Zoë");
  EXPECT_EQ(server->saves().activation("p1")->device.phoneName, "Zoë");
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body["Gems"], 3);
  // \xFC alone is not valid UTF-8. A text column of a UTF-8 database would refuse it, so this save
  // shows that the column holds bytes again.
  EXPECT_EQ(post("/app_request.php", saveForm("p1", "4", "40", "1", "40", "J\xFCrgen")).status, 200);
}

TEST_F(Deployment, AStoreFileDeletedOrReplacedUnderTheServerFailsEveryCallAndSaysSo) {
  if (schema.active()) GTEST_SKIP() << "SQLite only";
  const std::filesystem::path file = options.dataDir / "pelorinta-server.sqlite3";
  // Lambdas without captures convert to plain function pointers, which lets the table stay a
  // simple struct.
  const struct {
    const char* what;
    void (*act)(const std::filesystem::path&);
  } cases[] = {
      {"deleted", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
      {"replaced",
       [](const std::filesystem::path& f) {
         // Copying and then renaming puts a different file with the same content at the path. The
         // server's open handle still points to the old one, so comparing content would not reveal
         // the change.
         std::filesystem::copy_file(f, f.string() + ".new");
         std::filesystem::rename(f.string() + ".new", f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    ASSERT_EQ(post("/app_request.php", saveForm("kept", "1", "10", "1", "10")).status, 200);
    ASSERT_EQ(get("/healthz").status, 200);
    // Capturing works because this server runs inside the test process. It starts before the file
    // changes, so that the first message is not missed.
    testing::internal::CaptureStderr();
    c.act(file);
    // On POSIX a removed file stays writable through an open handle. Without a check of the path
    // this save would be acknowledged and then vanish with the handle.
    const Reply saved = post("/app_request.php", saveForm("lost", "1", "10", "1", "10"));
    EXPECT_EQ(saved.status, 500);
    EXPECT_EQ(saved.body["error_type"], 5) << saved.raw;
    EXPECT_EQ(get("/app_request.php?" + deviceQuery("kept")).body["error_type"], 5);
    EXPECT_EQ(get("/activate.php?" + deviceQuery("kept")).status, 500);
    EXPECT_EQ(get("/healthz").status, 503);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("pelorinta-server.sqlite3 is no longer the file opened"), std::string::npos) << log;
    // A restart opens what is at the path now and serves from it.
    restart();
    EXPECT_EQ(post("/app_request.php", saveForm("after", "1", "10", "1", "10")).status, 200);
    EXPECT_EQ(get("/app_request.php?" + deviceQuery("after")).body["state"], "success");
    stop();
  }
}

// An older program must not touch a store whose layout it does not know. Starting and stopping
// once creates a real store, whose version is then raised to 99.
TEST_F(Deployment, AStoreFromANewerServerIsRefused) {
  start();
  stop();
  if (schema.active()) {
    ASSERT_TRUE(schema.run("UPDATE pelorinta_schema SET version = 99"));
  } else {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((options.dataDir / "pelorinta-server.sqlite3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  std::string error;
  // Opening returns null and fills `error`, so the refusal comes before any request is served.
  EXPECT_FALSE(server::ReferenceServer::open(options, error));
  EXPECT_NE(error.find("newer server"), std::string::npos) << error;
}

}  // namespace
}  // namespace server_test
