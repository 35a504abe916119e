// Progress on one store file shared by games in several processes, and a first-start restore
// killed at every write and sync of the store: what a later start finds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/storage/store.h"
#include "engine/platform/desktop/store.h"
#include "game/base/GameConfig.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/shell/GameScene.h"
#include "tests/engine/sqlite_kill_switch.h"
#include "tests/game/game_fixture.h"
#include "tests/http_test_server.h"

namespace game::test {
namespace {

using Levels = std::vector<int>;

// A fresh process's statics for a catalogue of six levels, then the start-up on the store file.
void startOn(const std::filesystem::path& file) {
  FreshSixLevelProcess();
  engine::setPrefs(engine::openSqliteStore(file));
  GameData::InitAry();
  GameData::InitGameData();
}

std::string progressLine() {
  return GameData::LevelListText(GameData::levelScoreAry) + " " + GameData::LevelListText(GameData::levelStarAry) +
         " unlock " + std::to_string(LevelConfig::unlock_level) + " high " +
         std::to_string(GameData::getHighScore(0));
}

// A game in a child process of its own, started on the shared store and then driven one
// command at a time over a pipe; each command is answered with the game's progress line.
class GameProcess {
 public:
  explicit GameProcess(const std::filesystem::path& file) {
    int toChild[2], toParent[2];
    if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(toParent[0]);
      serve(file, toChild[0], toParent[1]);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    out_ = toChild[1];
    in_ = toParent[0];
    answer();  // started: both games have read the store before either wins
  }
  ~GameProcess() {
    (void)!::write(out_, "quit\n", 5);
    ::close(out_);
    ::close(in_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  std::string win(int level, int score) { return send("win " + std::to_string(level) + " " + std::to_string(score)); }
  // What the game shows after it has looked at the store, as at a page change.
  std::string look() { return send("look"); }

 private:
  std::string send(const std::string& command) {
    const std::string line = command + "\n";
    if (::write(out_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "no game";
    return answer();
  }
  std::string answer() {
    std::string line;
    char c = 0;
    while (::read(in_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  [[noreturn]] static void serve(const std::filesystem::path& file, int in, int out) {
    startOn(file);
    FILE* commands = ::fdopen(in, "r");
    auto reply = [out] {
      const std::string line = progressLine() + "\n";
      (void)!::write(out, line.data(), line.size());
    };
    reply();
    int level = 0, score = 0;
    char word[16] = {};
    while (std::fscanf(commands, "%15s", word) == 1 && std::string(word) != "quit") {
      if (std::string(word) == "win" && std::fscanf(commands, "%d %d", &level, &score) == 2) {
        GameData::SaveLeveStarAndScore(level, 0, score);
      } else if (std::string(word) == "look") {
        GameData::FollowStore();
      }
      reply();
    }
    engine::setPrefs(engine::makeMemoryStore());
    ::_exit(0);
  }

  pid_t pid_ = -1;
  int out_ = -1, in_ = -1;
};

class SharedProgressTest : public GameTest {
 protected:
  void TearDown() override {
    engine::setPrefs(engine::makeMemoryStore());
    GameTest::TearDown();
  }
  std::filesystem::path file() const { return engine::files::dataDir() / "prefs.sqlite3"; }
};

// Two games started on one data folder before either wins, in every order of their wins: each
// running game shows the best of each level once it has looked at the store, and so does the
// next start, with the unlock that goes with it and their sum.
TEST_F(SharedProgressTest, TwoGamesOnOneStoreKeepTheBestOfEach) {
  struct Win {
    char game;
    int level, score;
  };
  struct Case {
    const char* what;
    std::vector<Win> wins;
    std::string next;
  };
  const Case cases[] = {
      {"B wins 1-2, then A wins 1-1", {{'B', 2, 850}, {'A', 1, 1200}}, "1200|850|0|0|0|0 0|0|0|0|0|0 unlock 3 high 2050"},
      {"A wins 1-1, then B wins 1-2", {{'A', 1, 1200}, {'B', 2, 850}}, "1200|850|0|0|0|0 0|0|0|0|0|0 unlock 3 high 2050"},
      {"both win 1-1, the better first", {{'A', 1, 1200}, {'B', 1, 900}}, "1200|0|0|0|0|0 0|0|0|0|0|0 unlock 2 high 1200"},
      {"both win 1-1, the better last", {{'A', 1, 900}, {'B', 1, 1200}}, "1200|0|0|0|0|0 0|0|0|0|0|0 unlock 2 high 1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(engine::files::dataDir());
    {
      GameProcess a(file()), b(file());
      for (const Win& w : c.wins) (w.game == 'A' ? a : b).win(w.level, w.score);
      EXPECT_EQ(a.look(), c.next);
      EXPECT_EQ(b.look(), c.next);
    }
    startOn(file());
    EXPECT_EQ(progressLine(), c.next);
    engine::setPrefs(engine::makeMemoryStore());
  }
}

// What the store holds of a restore: the lists, the gems, the registration and the high score.
std::string storedRestore(const std::filesystem::path& file) {
  auto store = engine::openSqliteStore(file);
  return store->getString("levelScoreString") + " " + store->getString("levelStarString") + " gems " +
         std::to_string(store->getInt("GemNum")) + " activate " + std::to_string(store->getInt("activate")) +
         " high " + std::to_string(store->getInt("HIGHSCORES_0"));
}

// A first start on the store file that asks a scripted server for the copy and takes its reply.
// With `killAt` > 0 the process dies at that write or sync of the store; the exit status says
// whether it did.
bool firstStartKilledAt(const std::filesystem::path& file, int killAt) {
  const pid_t child = ::fork();
  if (child == 0) {
    FreshSixLevelProcess();
    pelorinta::test::HttpTestServer server;
    server.setDefault({.body = R"({"state":"success","type":2,"iosid":"rate-1","score":"2450",)"
                               R"("LevelScoreString":"1200|850|400|0|0|0","LevelStarString":"3|2|1|0|0|0","Gems":40})"});
    engine::Scene scene;
    GameData::GameInterface = &scene.createObject("AndroidManager").addComponent<PhoneInterface>();
    GameData::Platform = GameConfig::IPHONE;
    GameData::ServerHost = server.url("/");
    if (killAt > 0) pelorinta::test::SqliteKillSwitch::install(killAt);
    engine::setPrefs(engine::openSqliteStore(file));
    GameData::InitAry();
    GameData::InitGameData();
    for (int i = 0; i < 4000 && engine::net::runningWebRequests() > 0; ++i) {
      scene.step();
      engine::net::pollWebRequests(5);
    }
    scene.step();
    scene.step();
    engine::setPrefs(engine::makeMemoryStore());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A process killed at any write or sync of the store during a first start leaves the progress
// as it was before the restore or as it is after it, never between; the start after it restores
// what is missing and the gems are credited once.
TEST_F(SharedProgressTest, ARestoreKilledAtAnyPointIsAppliedOnceAndWhole) {
  const std::string before = "500|0|0|0|0|0 0|0|0|0|0|0 gems 40 activate 0 high 500";
  const std::string after = "1200|850|400|0|0|0 3|2|1|0|0|0 gems 80 activate 1 high 2450";
  int killAt = 1;
  for (; killAt < 200; ++killAt) {
    SCOPED_TRACE("killed at write or sync " + std::to_string(killAt));
    std::filesystem::remove_all(engine::files::dataDir());
    {
      auto store = engine::openSqliteStore(file());
      store->setString("levelScoreString", "500|0|0|0|0|0");
      store->setString("levelStarString", "0|0|0|0|0|0");
      store->setInt("HIGHSCORES_0", 500);
      store->setInt("GemNum", 40);
    }
    if (!firstStartKilledAt(file(), killAt)) break;
    const std::string left = storedRestore(file());
    EXPECT_TRUE(left == before || left == after) << left;
    ASSERT_FALSE(firstStartKilledAt(file(), 0));
    EXPECT_EQ(storedRestore(file()), after);
  }
  EXPECT_GT(killAt, 3) << "the start writes and syncs the store";
  EXPECT_EQ(storedRestore(file()), after) << "the start that ran to its end";
}

}  // namespace
}  // namespace game::test
