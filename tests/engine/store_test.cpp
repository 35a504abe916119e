#include "engine/storage/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/desktop/store.h"
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "pelorinta-store-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Collects error lines for the duration of a test.
class LogCapture {
 public:
  LogCapture() {
    old_ = engine::log::setSink([this](engine::log::Level level, std::string_view text) {
      if (level == engine::log::Level::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::log::setSink(old_); }
  std::vector<std::string> errors;

 private:
  engine::log::Sink old_;
};

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A database written by something else, to check that it is never changed.
std::string foreignDatabase(const char* sql) {
  TempDir scratch;
  const fs::path file = scratch.path() / "other.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return readBytes(file);
}

std::vector<fs::path> brokenFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path());
  }
  return out;
}

// Everything a store must do, whatever keeps it.
void exerciseStore(engine::KeyValueStore& s) {
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getInt("missing", -7), -7);
  EXPECT_EQ(s.getString("missing", "x"), "x");
  EXPECT_FALSE(s.hasKey("missing"));

  s.setInt("max", 2147483647);
  s.setInt("min", -2147483647 - 1);
  EXPECT_EQ(s.getInt("max"), 2147483647);
  EXPECT_EQ(s.getInt("min"), -2147483647 - 1);

  const std::string odd("a\0b\xc3\xa9\n", 6);  // embedded NUL and UTF-8 survive
  s.setString(odd, odd);
  EXPECT_EQ(s.getString(odd), odd);
  s.setString("empty", "");
  EXPECT_TRUE(s.hasKey("empty"));
  EXPECT_EQ(s.getString("empty", "fallback"), "");

  // One kind replaces the other, and reading the other kind gives the fallback.
  s.setInt("k", 5);
  s.setString("k", "five");
  EXPECT_EQ(s.getInt("k", -1), -1);
  EXPECT_EQ(s.getString("k"), "five");
  s.setInt("k", 6);
  EXPECT_EQ(s.getString("k", "none"), "none");
  EXPECT_EQ(s.getInt("k"), 6);

  s.deleteKey("k");
  EXPECT_FALSE(s.hasKey("k"));
  EXPECT_EQ(s.getInt("k", 3), 3);
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("max"));
  EXPECT_FALSE(s.hasKey(odd));
}

}  // namespace

TEST(Store, MemoryAndSqliteBehaveAlike) {
  TempDir dir;
  LogCapture log;
  auto memory = engine::makeMemoryStore();
  exerciseStore(*memory);
  auto sqlite = engine::openSqliteStore(dir.path() / "a.db");
  exerciseStore(*sqlite);
  EXPECT_TRUE(log.errors.empty());
}

TEST(Store, ValuesSurviveReopen) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir.path() / "nested" / "deeper" / "prefs.db";  // folders are created
  {
    auto s = engine::openSqliteStore(file);
    s->setInt("level", 12);
    s->setString("name", "player one");
    s->setInt("gone", 1);
    s->deleteKey("gone");
  }
  auto s = engine::openSqliteStore(file);
  EXPECT_EQ(s->getInt("level"), 12);
  EXPECT_EQ(s->getString("name"), "player one");
  EXPECT_FALSE(s->hasKey("gone"));
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(brokenFiles(file.parent_path()).empty());
}

// The writer dies without closing anything; every write that returned must be there.
TEST(Store, WritesSurviveAKilledProcess) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  for (bool sigkill : {false, true}) {
    SCOPED_TRACE(sigkill ? "SIGKILL" : "_exit");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto s = engine::openSqliteStore(file);
      for (int i = 0; i < 50; ++i) s->setInt("n" + std::to_string(i), i * 3);
      s->setString("last", sigkill ? "killed" : "exited");
      if (sigkill) ::kill(::getpid(), SIGKILL);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (sigkill) {
      ASSERT_TRUE(WIFSIGNALED(status));
    } else {
      ASSERT_TRUE(WIFEXITED(status));
    }
    auto s = engine::openSqliteStore(file);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s->getInt("n" + std::to_string(i), -1), i * 3);
    EXPECT_EQ(s->getString("last"), sigkill ? "killed" : "exited");
  }
}

// A file at the store's path that is no usable store is kept aside, byte for byte, and a
// working store takes its place.
TEST(Store, UnusableFileIsMovedAsideAndReplaced) {
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());

  // A real store file, damaged in two ways below.
  std::string validDb;
  {
    TempDir scratch;
    {
      auto s = engine::openSqliteStore(scratch.path() / "v.db");
      s->setString("filler", std::string(20000, 'x'));
    }
    validDb = readBytes(scratch.path() / "v.db");
  }
  std::string badHeader = validDb;
  badHeader.replace(0, 16, "not a database!!");
  std::string badPages = validDb;
  for (size_t i = 4096; i < badPages.size(); ++i) badPages[i] = static_cast<char>(rng());

  struct Case {
    const char* name;
    std::string bytes;
    const char* companionWal;  // stale WAL left beside it, or null
  };
  const Case cases[] = {
      {"random bytes", garbage, nullptr},
      {"text file", "key=value\n", nullptr},
      {"damaged header", badHeader, nullptr},
      {"damaged pages", badPages, nullptr},
      {"random bytes with a WAL", garbage, "stale wal"},
      {"store table with other columns",
       foreignDatabase("CREATE TABLE entries (key TEXT PRIMARY KEY, value BLOB);"
                       "INSERT INTO entries VALUES ('a', x'00');"),
       nullptr},
      {"another program's database",
       foreignDatabase("CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x');"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    LogCapture log;
    const fs::path file = dir.path() / "prefs.db";
    writeBytes(file, c.bytes);
    if (c.companionWal) writeBytes(fs::path(file.string() + "-wal"), c.companionWal);

    auto s = engine::openSqliteStore(file);
    s->setInt("fresh", 1);
    EXPECT_EQ(s->getInt("fresh"), 1);

    std::vector<fs::path> broken = brokenFiles(dir.path());
    fs::path moved;
    for (const auto& p : broken) {
      if (p.string().ends_with("-wal") || p.string().ends_with("-shm")) continue;
      moved = p;
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(readBytes(moved) == c.bytes) << "the moved file differs from the original";
    if (c.companionWal) {
      EXPECT_EQ(readBytes(fs::path(moved.string() + "-wal")), c.companionWal);
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(moved.string()), std::string::npos) << log.errors[0];

    s.reset();
    EXPECT_EQ(engine::openSqliteStore(file)->getInt("fresh"), 1);  // the new store is on disk
  }
}

TEST(Store, FallsBackToMemoryWhenNothingCanBeWritten) {
  TempDir dir;
  LogCapture log;
  writeBytes(dir.path() / "plain", "a file where a folder should be");
  auto s = engine::openSqliteStore(dir.path() / "plain" / "prefs.db");
  ASSERT_NE(s, nullptr);
  s->setString("still", "works");
  EXPECT_EQ(s->getString("still"), "works");
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(readBytes(dir.path() / "plain"), "a file where a folder should be");
}

TEST(Store, PrefsIsAMemoryStoreUntilSet) {
  engine::prefs().setInt("p", 4);
  EXPECT_EQ(engine::prefs().getInt("p"), 4);
  auto replacement = engine::makeMemoryStore();
  replacement->setInt("p", 9);
  engine::setPrefs(std::move(replacement));
  EXPECT_EQ(engine::prefs().getInt("p"), 9);
  engine::setPrefs(nullptr);  // back to an empty memory store, never a null one
  EXPECT_FALSE(engine::prefs().hasKey("p"));
}

namespace {

// Runs `body` in a child process (for limits and identities that must not leak into the test);
// its exit status is the number of the first check that failed, 0 when all held.
int inChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// A disk that cannot take writes says nothing about the file: it stays where it is, the game
// plays on with the progress it read, and the changes reach the file once it can be written.
TEST(Store, AFileThatCannotBeWrittenKeepsItsProgress) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  engine::openSqliteStore(file)->setInt("level", 7);

  // A file-size limit at the file's own size: not even the WAL index can be made.
  EXPECT_EQ(inChild([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlim_t size = fs::file_size(file);
              rlimit limit{size, RLIM_INFINITY};
              if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
              LogCapture log;
              auto s = engine::openSqliteStore(file);
              if (s->getInt("level") != 7) return 2;
              s->setInt("level", 8);
              if (s->getInt("level") != 8) return 3;
              if (!anyContains(log.errors, "cannot be saved now: the disk is full")) return 4;
              limit.rlim_cur = RLIM_INFINITY;
              ::setrlimit(RLIMIT_FSIZE, &limit);
              s->setInt("gems", 3);  // the retry saves both changes
              return 0;
            }),
            0);
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
  {
    auto s = engine::openSqliteStore(file);
    EXPECT_EQ(s->getInt("level"), 8);
    EXPECT_EQ(s->getInt("gems"), 3);
  }

  // A read-only file (root writes anything, so the child drops to another user first).
  const std::string saved = readBytes(file);
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(inChild([&] {
              if (::getuid() == 0 && ::setuid(65534) != 0) return 1;
              LogCapture log;
              auto s = engine::openSqliteStore(file);
              if (s->getInt("level") != 8) return 2;
              s->setInt("level", 9);
              if (s->getInt("level") != 9) return 3;
              if (!anyContains(log.errors, "cannot be saved now")) return 4;
              return 0;
            }),
            0);
  EXPECT_EQ(readBytes(file), saved);
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

// Something that is not a file at the store's path is refused at once: opening a FIFO would
// wait for a writer for ever, and a folder is nobody's store.
TEST(Store, APathThatIsNoFileIsRefused) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo.db";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir.path() / "folder.db";
  fs::create_directory(folder);
  for (const auto& [path, what] : {std::pair{fifo, "a FIFO"}, std::pair{folder, "a folder"}}) {
    LogCapture log;
    auto s = engine::openSqliteStore(path);
    s->setInt("x", 1);
    EXPECT_EQ(s->getInt("x"), 1);
    EXPECT_TRUE(anyContains(log.errors, std::string("is ") + what + ", not a store file")) << what;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

// A torn file shorter than any store is moved aside like other damage; an empty one is a new
// store, and says so.
TEST(Store, TooShortFilesAreNotReusedSilently) {
  TempDir dir;
  for (const std::string& bytes : {std::string(), std::string("S")}) {
    SCOPED_TRACE(bytes.size());
    const fs::path file = dir.path() / ("short" + std::to_string(bytes.size()) + ".db");
    writeBytes(file, bytes);
    std::vector<std::string> lines;
    auto old = engine::log::setSink([&](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
    engine::openSqliteStore(file)->setInt("x", 1);
    engine::log::setSink(old);
    EXPECT_TRUE(anyContains(lines, bytes.empty() ? "is empty; starting a new store in it" : "too short to be a store"));
    EXPECT_EQ(engine::openSqliteStore(file)->getInt("x"), 1);
  }
  ASSERT_EQ(brokenFiles(dir.path()).size(), 1u);
  EXPECT_EQ(readBytes(brokenFiles(dir.path())[0]), "S");
}

// SQLite drops a WAL's commits from the first frame that fails its checksum; the store says so
// and keeps the WAL as it was.
TEST(Store, ADamagedWalIsReportedWithWhatIsLost) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = engine::openSqliteStore(file);
    s->setInt("older", 1);
    s->setInt("newest", 2);
    ::kill(::getpid(), SIGKILL);  // the WAL stays, holding both commits
  }
  ::waitpid(child, nullptr, 0);
  const fs::path wal = file.string() + "-wal";
  std::string bytes = readBytes(wal);
  ASSERT_GT(bytes.size(), 8192u);
  bytes[bytes.size() - 100] ^= 0x5A;  // inside the last frame: the newest commit
  writeBytes(wal, bytes);

  LogCapture log;
  auto s = engine::openSqliteStore(file);
  EXPECT_EQ(s->getInt("older"), 1);
  EXPECT_EQ(s->getInt("newest", -1), -1);
  EXPECT_TRUE(anyContains(log.errors, "WAL of " + file.string() + " is damaged")) << ::testing::PrintToString(log.errors);
  bool kept = false;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path().filename().string().find("-wal.damaged-") != std::string::npos) kept = readBytes(e.path()) == bytes;
  }
  EXPECT_TRUE(kept) << "the damaged WAL is kept as it was";
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

// Two connections on one file, as two games on one data folder: a transaction reads what the
// other committed, its own writes are seen by the other only at its end, and each sees that the
// other changed the store.
TEST(Store, TransactionsSeeOtherWritersAndLandWhole) {
  TempDir dir;
  LogCapture log;
  auto a = engine::openSqliteStore(dir.path() / "prefs.db");
  auto b = engine::openSqliteStore(dir.path() / "prefs.db");
  const uint64_t seenByA = a->outsideChanges();
  a->setInt("own", 1);
  EXPECT_EQ(a->outsideChanges(), seenByA) << "its own writes are not outside changes";
  const uint64_t seenByB = b->outsideChanges();
  b->setInt("wins", 1);
  EXPECT_NE(a->outsideChanges(), seenByA);

  a->transaction([&] {
    a->setInt("wins", a->getInt("wins") + 1);
    a->transaction([&] { a->setString("level", "1-2"); });  // joins the outer one
    EXPECT_FALSE(b->hasKey("level")) << "nothing is seen before the end";
  });
  EXPECT_EQ(b->getInt("wins"), 2);
  EXPECT_EQ(b->getString("level"), "1-2");
  EXPECT_NE(b->outsideChanges(), seenByB);
  EXPECT_TRUE(log.errors.empty());

  auto memory = engine::makeMemoryStore();
  memory->transaction([&] { memory->setInt("x", 3); });
  EXPECT_EQ(memory->getInt("x"), 3);
  EXPECT_EQ(memory->outsideChanges(), 0u);
}

// A transaction the disk cannot take plays on in memory, whole, and reaches the file whole
// once it can be written again.
TEST(Store, ATransactionThatCannotBeCommittedIsKeptWhole) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  EXPECT_EQ(inChild([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              LogCapture log;
              auto s = engine::openSqliteStore(file);
              s->setInt("before", 1);
              // The WAL may not grow: the commit fails.
              std::error_code ec;
              const auto wal = fs::file_size(fs::path(file.string() + "-wal"), ec);
              rlimit limit{ec ? 0 : wal, RLIM_INFINITY};
              if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
              s->transaction([&] {
                s->setInt("gems", 80);
                s->setInt("activate", 1);
                s->setString("levelScoreString", std::string(9000, '7'));  // more pages than the WAL holds
              });
              if (!anyContains(log.errors, "cannot be saved now")) return 2;
              if (s->getInt("gems") != 80 || s->getInt("activate") != 1 || s->getInt("before") != 1) return 3;
              if (engine::openSqliteStore(file)->hasKey("gems")) return 4;
              limit.rlim_cur = RLIM_INFINITY;
              ::setrlimit(RLIMIT_FSIZE, &limit);
              s->setInt("after", 1);  // the retry saves the transaction, then this
              return 0;
            }),
            0);
  auto s = engine::openSqliteStore(file);
  EXPECT_EQ(s->getInt("gems"), 80);
  EXPECT_EQ(s->getInt("activate"), 1);
  EXPECT_EQ(s->getString("levelScoreString").size(), 9000u);
  EXPECT_EQ(s->getInt("after"), 1);
}
