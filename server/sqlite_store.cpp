#include "server/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <variant>

#include "server/leaderboards.h"

namespace server {
namespace {

// 2: the leaderboards.
constexpr int kSchemaVersion = 2;
// Connections that read at once, at the most: opened as readers come, since a reader that must
// wait for a connection waits for a thread the machine may not run for a while.
constexpr size_t kMostReaders = 64;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saves ("
    " phone_id TEXT PRIMARY KEY NOT NULL, phone_type TEXT NOT NULL, ratio TEXT NOT NULL,"
    " phone_name TEXT NOT NULL, gems INTEGER NOT NULL, score INTEGER NOT NULL,"
    " star_list TEXT NOT NULL, score_list TEXT NOT NULL, saved_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS activations ("
    " phone_id TEXT PRIMARY KEY NOT NULL, phone_type TEXT NOT NULL, ratio TEXT NOT NULL,"
    " phone_name TEXT NOT NULL, first_at INTEGER NOT NULL, last_at INTEGER NOT NULL,"
    " times INTEGER NOT NULL);";

using Value = SqlSession::Value;

// One prepared statement, its values bound in order (to ?1, ?2, ... or $1, $2, ...); finalised
// however the call leaves, or, when it was one kept prepared, made ready for its next use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, std::initializer_list<Value> values)
      : Statement(db, sql, std::span<const Value>(values.begin(), values.size())) {}
  Statement(sqlite3* db, const char* sql, std::span<const Value> values) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK) bind(values);
  }
  Statement(sqlite3_stmt* kept, std::span<const Value> values) : stmt_(kept), kept_(true) { bind(values); }
  ~Statement() {
    if (!kept_) {
      sqlite3_finalize(stmt_);
    } else if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  bool run() { return step() == SQLITE_DONE; }
  int columns() { return sqlite3_column_count(stmt_); }
  int64_t integer(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  void bind(std::span<const Value> values) {
    for (size_t i = 0; i < values.size(); ++i) {
      const int named = sqlite3_bind_parameter_index(stmt_, ("$" + std::to_string(i + 1)).c_str());
      const int index = named > 0 ? named : static_cast<int>(i) + 1;
      const Value& v = values[i];
      const int rc = std::holds_alternative<int64_t>(v)
                         ? sqlite3_bind_int64(stmt_, index, std::get<int64_t>(v))
                         : sqlite3_bind_text(stmt_, index, std::get<std::string>(v).data(),
                                             static_cast<int>(std::get<std::string>(v).size()), SQLITE_TRANSIENT);
      if (rc != SQLITE_OK) {
        if (!kept_) sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return;
      }
    }
  }

  sqlite3_stmt* stmt_ = nullptr;
  bool kept_ = false;
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Committed on commit(), rolled back otherwise.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so no other process can change a row between the
  // read and the write of a merge.
  explicit Transaction(sqlite3* db) : db_(db), open_(exec(db, "BEGIN IMMEDIATE")) {}
  ~Transaction() {
    if (open_) exec(db_, "ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool begun() const { return open_; }
  // False once an error made SQLite roll the transaction back by itself.
  bool active() const { return open_ && !sqlite3_get_autocommit(db_); }
  bool commit() {
    // A failed COMMIT leaves open_ set, and the destructor then rolls back.
    if (!open_ || !exec(db_, "COMMIT")) return false;
    open_ = false;
    return true;
  }

 private:
  sqlite3* db_;
  bool open_;
};

int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

// Statements written for both back ends, with $1, $2, ... for their values, kept prepared.
class SqliteSession : public SqlSession {
 public:
  SqliteSession(sqlite3* db, std::unordered_map<std::string, sqlite3_stmt*>& kept) : db_(db), kept_(kept) {}
  Rows run(const std::string& sql, const std::vector<Value>& values) override {
    Rows out;
    sqlite3_stmt*& prepared = kept_[sql];
    if (!prepared && sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
      sqlite3_finalize(prepared);
      kept_.erase(sql);
      return out;
    }
    Statement s(prepared, std::span<const Value>(values));
    int rc = s.step();
    for (; rc == SQLITE_ROW; rc = s.step()) {
      auto& row = out.rows.emplace_back();
      for (int c = 0; c < s.columns(); ++c) row.push_back(s.text(c));
    }
    out.ok = rc == SQLITE_DONE;
    out.conflict = (rc & 0xff) == SQLITE_CONSTRAINT;
    return out;
  }

 private:
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*>& kept_;
};

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file, std::chrono::milliseconds limit,
                                               std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& why) {
    error = file.string() + ": " + why;
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : "cannot open");
  // Until the store exists to take over the waits.
  sqlite3_busy_timeout(db, static_cast<int>(limit.count()));
  // FULL: a reply saying "success" means the copy survives a power cut too.
  if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL")) return fail(sqlite3_errmsg(db));
  int version = -1;
  {
    Statement s(db, "PRAGMA user_version", {});
    if (s.step() == SQLITE_ROW) version = static_cast<int>(s.integer(0));
  }
  if (version < 0) return fail(sqlite3_errmsg(db));
  if (version > kSchemaVersion) return fail("made by a newer server (schema " + std::to_string(version) + ")");
  if (!exec(db, kSchema) || !exec(db, kBoardSchema) ||
      !exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()))
    return fail(sqlite3_errmsg(db));
  struct stat opened {};
  if (::stat(file.c_str(), &opened) != 0) return fail("cannot be found once opened");
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, {opened.st_dev, opened.st_ino}, limit, db));
  sqlite3_busy_handler(db, waitForLock, store.get());
  // Reads go to connections of their own: in WAL they need not wait for a save's sync, nor for
  // each other.
  const Readers::Lease first(store->readers_);
  if (!first.get().db) {
    error = file.string() + ": cannot open for reading";
    return nullptr;
  }
  return store;
}

bool SqliteStore::stillOpen() const {
  struct stat now {};
  const bool same = ::stat(file_.c_str(), &now) == 0 && now.st_dev == id_.device && now.st_ino == id_.inode;
  if (same) {
    if (lost_) lost_ = false;
  } else if (!lost_.exchange(true)) {
    std::fprintf(stderr,
                 "pelorinta-server: %s is no longer the file opened (deleted or replaced): saves fail until the "
                 "server is restarted\n",
                 file_.c_str());
  }
  return same;
}

int SqliteStore::waitForLock(void* store, int attempts) {
  const auto& self = *static_cast<const SqliteStore*>(store);
  // SQLite's own steps, in milliseconds.
  static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  auto step = [](int i) { return kSteps[std::min<size_t>(static_cast<size_t>(i), std::size(kSteps) - 1)]; };
  int64_t waited = 0;
  for (int i = 0; i < attempts; ++i) waited += step(i);
  const auto left = std::min(self.limit_ - std::chrono::milliseconds(waited),
                             std::chrono::duration_cast<std::chrono::milliseconds>(
                                 self.stop_.cap(Deadline::max()) - Clock::now()));
  if (left.count() <= 0) return 0;
  std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(step(attempts))));
  return 1;
}

SqliteStore::~SqliteStore() {
  finalize(writerKept_);
  sqlite3_close(db_);
}

void SqliteStore::finalize(KeptStatements& kept) {
  for (const auto& [sql, statement] : kept) sqlite3_finalize(statement);
  kept.clear();
}

SqliteStore::Readers::~Readers() {
  for (const auto& reader : all_) {
    finalize(reader->kept);
    sqlite3_close(reader->db);
  }
}

SqliteStore::Reader* SqliteStore::Readers::take() {
  std::unique_lock lock(mutex_);
  if (idle_.empty() && all_.size() < kMostReaders) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_handler(db, waitForLock, owner_);
      // The pages they share stay in the system's cache; each keeps only a little of its own.
      exec(db, "PRAGMA cache_size = -1024");
    } else {
      sqlite3_close(db);
      db = nullptr;
    }
    // The first one, should it fail, tells open() that the file cannot be read.
    if (db || all_.empty()) {
      all_.push_back(std::make_unique<Reader>(Reader{db, {}}));
      return all_.back().get();
    }
  }
  freed_.wait(lock, [&] { return !idle_.empty(); });
  Reader* reader = idle_.back();
  idle_.pop_back();
  return reader;
}

void SqliteStore::Readers::giveBack(Reader* reader) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(reader);
  }
  freed_.notify_one();
}


// The caller must hold the mutex of the connection it passes. No row gives nullopt with `failed`
// false; a failed step or a stored list that does not parse sets `failed`, so merge() does not
// take a damaged row for a new phone and overwrite it.
std::optional<SavedCopy> SqliteStore::read(sqlite3* db, const std::string& phoneId, bool& failed) {
  failed = false;
  Statement s(db,
              "SELECT phone_type, ratio, phone_name, gems, score, star_list, score_list FROM saves"
              " WHERE phone_id = ?1",
              {phoneId});
  const int rc = s.step();
  if (rc == SQLITE_DONE) return std::nullopt;
  const auto stars = rc == SQLITE_ROW ? parseLevelList(s.text(5)) : std::nullopt;
  const auto scores = rc == SQLITE_ROW ? parseLevelList(s.text(6)) : std::nullopt;
  if (!stars || !scores) {
    failed = true;
    return std::nullopt;
  }
  return SavedCopy{{phoneId, s.text(0), s.text(1), s.text(2)},
                   static_cast<int>(s.integer(3)),
                   static_cast<int>(s.integer(4)),
                   *stars,
                   *scores};
}

bool SqliteStore::save(const SavedCopy& copy) {
  // This lives on the caller's stack while queue_ and the group point to it, which holds because
  // save() stays in the loop until `done` is set.
  Pending mine{&copy};
  std::unique_lock lock(queueMutex_);
  queue_.push_back(&mine);
  // A wake-up may be for a group this save was not in. If A commits alone while B and C queue up,
  // both wake with `done` false; the first to get the lock writes both, and the other waits once
  // more.
  while (!mine.done) {
    if (committing_) {
      groupDone_.wait(lock);
      continue;
    }
    // No commit under way: this save writes everything queued so far, its own included.
    committing_ = true;
    std::vector<Pending*> group;
    group.swap(queue_);
    lock.unlock();
    try {
      commitGroup(group);
    } catch (...) {  // out of memory: fail the group, never leave the others waiting
      for (Pending* p : group) p->kept = false;
    }
    lock.lock();
    // `kept` is final by now. Once the lock is released an owner may return and its Pending is
    // gone, so the group must not be touched after this turn.
    for (Pending* p : group) p->done = true;
    committing_ = false;
    groupDone_.notify_all();
  }
  return mine.kept;
}

void SqliteStore::commitGroup(const std::vector<Pending*>& group) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  bool written = t.begun();
  for (size_t i = 0; written && i < group.size(); ++i) {
    bool unreadable = false;
    // Later members read what earlier ones wrote: one phone's saves merge in arrival order.
    group[i]->kept = merge(*group[i]->copy, unreadable);
    // A kept copy that cannot be read fails its own save only, unless the error ended the
    // transaction.
    written = group[i]->kept || (unreadable && t.active());
  }
  // Written into a file no longer at its path, the group would be lost on the next start.
  if (written && t.commit() && stillOpen()) return;
  // Nothing of the group is kept: every member gets the error reply.
  for (Pending* p : group) p->kept = false;
}

// Merges `copy` into its phone's kept copy inside the open transaction.
bool SqliteStore::merge(const SavedCopy& copy, bool& unreadable) {
  // Reads through db_, because the reader connection cannot see rows of a transaction that is
  // still open.
  const auto kept = read(db_, copy.device.phoneId, unreadable);
  if (unreadable) return false;
  const SavedCopy next = kept ? merged(*kept, copy) : copy;
  Statement s(db_,
              "INSERT OR REPLACE INTO saves (phone_id, phone_type, ratio, phone_name, gems, score,"
              " star_list, score_list, saved_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
              {next.device.phoneId, next.device.phoneType, next.device.ratio, next.device.phoneName,
               int64_t{next.gems}, int64_t{next.score}, joinLevelList(next.stars), joinLevelList(next.scores), now()});
  return s.run();
}

std::optional<SavedCopy> SqliteStore::restore(const std::string& phoneId, bool& failed) const {
  if (!stillOpen()) {
    failed = true;
    return std::nullopt;
  }
  const Readers::Lease reader(readers_);
  return read(reader.get().db, phoneId, failed);
}

bool SqliteStore::recordActivation(const Device& device) {
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "INSERT INTO activations (phone_id, phone_type, ratio, phone_name, first_at, last_at, times)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?5, 1) ON CONFLICT (phone_id) DO UPDATE SET"
              " phone_type = excluded.phone_type, ratio = excluded.ratio, phone_name = excluded.phone_name,"
              " last_at = excluded.last_at, times = times + 1",
              {device.phoneId, device.phoneType, device.ratio, device.phoneName, now()});
  return s.run() && stillOpen();
}

std::optional<Activation> SqliteStore::activation(const std::string& phoneId) const {
  if (!stillOpen()) return std::nullopt;
  std::lock_guard lock(mutex_);
  Statement s(db_,
              "SELECT phone_type, ratio, phone_name, first_at, last_at, times FROM activations"
              " WHERE phone_id = ?1",
              {phoneId});
  if (s.step() != SQLITE_ROW) return std::nullopt;
  return Activation{{phoneId, s.text(0), s.text(1), s.text(2)}, s.integer(3), s.integer(4),
                    static_cast<int>(s.integer(5))};
}

bool SqliteStore::answers() const {
  if (!stillOpen()) return false;
  const Readers::Lease reader(readers_);
  Statement s(reader.get().db, "SELECT 1 FROM saves LIMIT 1", {});
  const int rc = s.step();
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SqliteStore::write(const Work& work) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  SqliteSession session(db_, writerKept_);
  // Written into a file no longer at its path, it would be lost on the next start.
  return t.begun() && work(session) && t.commit() && stillOpen();
}

bool SqliteStore::read(const Work& work) const {
  if (!stillOpen()) return false;
  const Readers::Lease reader(readers_);
  SqliteSession session(reader.get().db, reader.get().kept);
  return work(session);
}

}  // namespace server
