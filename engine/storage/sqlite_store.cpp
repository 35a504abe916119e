/*
 * Keeps the key-value store in a SQLite file and turns to a memory store when the file cannot be
 * used. openSqliteStore() wraps openOrRecover(), which tries the file, moves it aside unless the
 * failure is transient, and then tries once more with a new one. Each try checks an existing file
 * through a read-only connection before opening it for writing, setting the journal, creating the
 * table and preparing the statements. From then on SqliteStore owns the connection and its cached
 * statements, and each operation binds, steps and resets one of them.
 */
#include "engine/storage/store.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// SQLite store: one row per key, every write committed at once (WAL journal).

constexpr int kKindInt = 0;
// Both kind values are kept in the files and are also spelled as literals 0 and 1 in the SQL of
// prepare(), so a change here alone would make stored entries read as the wrong kind.
constexpr int kKindText = 1;

constexpr const char* kTable = "entries";
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";

// Resets a cached statement however the call leaves, so the next call starts clean and no read
// transaction stays open.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    if (s_) {
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

bool bindText(sqlite3_stmt* s, int index, const std::string& text) {
  // SQLite takes the length as an int, so a longer text is refused here rather than cut or turned
  // negative by the cast.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string need not outlive this call.
  // The explicit length keeps embedded zero bytes.
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// Why a file could not be used. Transient failures (another process holding a lock, a full
// disk) say nothing about the file itself, so it is left in place.
struct Failure {
  // An empty text means success, so every real failure must carry some words; dbFailure() puts in
  // "unknown error" where SQLite has none.
  std::string text;
  bool transient = false;
  explicit operator bool() const { return !text.empty(); }
};

Failure dbFailure(sqlite3* db) {
  // The low byte is the primary code: an extended one such as SQLITE_BUSY_SNAPSHOT, 517, becomes
  // 517 & 0xff = 5, SQLITE_BUSY, and still counts as transient.
  const int code = sqlite3_errcode(db) & 0xff;
  const bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM ||
                         code == SQLITE_FULL || code == SQLITE_INTERRUPT;
  // Copied because the message belongs to the connection and changes with later calls on it. Take
  // the failure before finalizing or closing anything.
  std::string text = sqlite3_errmsg(db);
  return {text.empty() ? std::string("unknown error") : text, transient};
}

Failure exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  return dbFailure(db);
}

class SqliteStore final : public KeyValueStore {
 public:
  // Takes an open connection whose table is known to be ready.
  SqliteStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  ~SqliteStore() override {
    // Statements go first, since sqlite3_close() refuses a connection that still has some.
    // Finalizing null does nothing, which covers a prepare() that stopped halfway.
    for (sqlite3_stmt* s : {get_, setInt_, setText_, has_, delete_, deleteAll_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Must succeed before any other method is called. The table has to exist by then, because SQLite
  // looks up its columns while compiling these statements.
  Failure prepare() {
    struct Item {
      sqlite3_stmt** stmt;
      const char* sql;
    };
    const Item items[] = {
        {&get_, "SELECT kind, ivalue, svalue FROM entries WHERE key = ?1"},
        {&setInt_, "INSERT OR REPLACE INTO entries (key, kind, ivalue, svalue) VALUES (?1, 0, ?2, NULL)"},
        {&setText_, "INSERT OR REPLACE INTO entries (key, kind, ivalue, svalue) VALUES (?1, 1, NULL, ?2)"},
        {&has_, "SELECT 1 FROM entries WHERE key = ?1"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (const Item& item : items) {
      if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) !=
          SQLITE_OK) {
        return dbFailure(db_);
      }
    }
    return {};
  }

  int getInt(const std::string& key, int fallback) const override {
    StatementUse use(get_);
    if (!bindText(get_, 1, key)) return fallback;
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
      // SQLITE_DONE only means that the key is absent, which is no error and is not logged.
      if (rc != SQLITE_DONE) fail("read", key);
      return fallback;
    }
    if (sqlite3_column_int(get_, 0) != kKindInt) return fallback;
    int64_t v = sqlite3_column_int64(get_, 1);
    // SQLite integers have 64 bits: a stored 3000000000 does not fit an int and gives the
    // fallback, not a wrapped number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
  }

  // Replaces the whole row, so a key that held text becomes an int and its old text is gone. A
  // failed write is only logged; the caller is not told.
  void setInt(const std::string& key, int value) override {
    StatementUse use(setInt_);
    if (!bindText(setInt_, 1, key) || sqlite3_bind_int(setInt_, 2, value) != SQLITE_OK ||
        sqlite3_step(setInt_) != SQLITE_DONE) {
      fail("write", key);
    }
  }

  std::string getString(const std::string& key, const std::string& fallback) const override {
    StatementUse use(get_);
    if (!bindText(get_, 1, key)) return fallback;
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE) fail("read", key);
      return fallback;
    }
    // There is no conversion between kinds: asking for the text of an int entry gives the
    // fallback.
    if (sqlite3_column_int(get_, 0) != kKindText) return fallback;
    // The pointer is good only until the statement is reset. The returned string is copied before
    // `use` is destroyed, and the byte count is asked for after the text so that it measures this
    // UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 2));
    int bytes = sqlite3_column_bytes(get_, 2);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
  }

  void setString(const std::string& key, const std::string& value) override {
    StatementUse use(setText_);
    if (!bindText(setText_, 1, key) || !bindText(setText_, 2, value) ||
        sqlite3_step(setText_) != SQLITE_DONE) {
      fail("write", key);
    }
  }

  bool hasKey(const std::string& key) const override {
    StatementUse use(has_);
    if (!bindText(has_, 1, key)) return false;
    // A failed read is logged and then answers like a missing key.
    int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read", key);
    return rc == SQLITE_ROW;
  }

  void deleteKey(const std::string& key) override {
    StatementUse use(delete_);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it passes silently.
    if (!bindText(delete_, 1, key) || sqlite3_step(delete_) != SQLITE_DONE) fail("delete", key);
  }

  void deleteAll() override {
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) fail("delete all in", {});
  }

 private:
  void fail(std::string_view what, const std::string& key) const {
    std::string line = "store: could not ";
    line += what;
    if (!key.empty()) line += " \"" + key + "\" in";
    line += " " + file_.string() + ": " + sqlite3_errmsg(db_);
    log::error(line);
  }

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

// First column of the first row as text (empty when there is no row).
std::string queryText(sqlite3* db, const char* sql, Failure& failure) {
  sqlite3_stmt* s = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    failure = dbFailure(db);
    return out;
  }
  // One step is enough: further rows are dropped by the finalize. `failure` is written only on an
  // error, so pass it in empty.
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) out = t;
  } else if (rc != SQLITE_DONE) {
    failure = dbFailure(db);
  }
  sqlite3_finalize(s);
  return out;
}

// Checks what is already in the file before anything is written to it, so a foreign or damaged
// database is left exactly as it was.
Failure checkExisting(sqlite3* db) {
  Failure failure;
  // Opening a file does not yet read it, so this is where one that is no database shows itself. A
  // sound database answers with the single row "ok"; otherwise the first row is the problem
  // reported.
  std::string check = queryText(db, "PRAGMA quick_check", failure);
  if (failure) return failure;
  if (check != "ok") return {"integrity check failed: " + check, false};

  int tables = 0;
  bool ours = false;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s,
                         nullptr) != SQLITE_OK) {
    return dbFailure(db);
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // SQLite's own tables, such as sqlite_sequence, say nothing about whose database this is.
    if (!name || std::string_view(name).starts_with("sqlite_")) continue;
    ++tables;
    if (std::string_view(name) == kTable) ours = true;
  }
  if (rc != SQLITE_DONE) failure = dbFailure(db);
  sqlite3_finalize(s);
  if (failure) return failure;
  // A database with no tables passes as new and gets its table in tryOpen(). One with other tables
  // is foreign, unless ours is among them.
  if (tables > 0 && !ours) return {"a database without a store table", false};
  if (!ours) return {};

  // Our table: it must have the columns we read and write.
  for (const char* column : {"key", "kind", "ivalue", "svalue"}) {
    if (sqlite3_table_column_metadata(db, nullptr, kTable, column, nullptr, nullptr, nullptr,
                                      nullptr, nullptr) != SQLITE_OK) {
      return {std::string("the store table has no column ") + column, false};
    }
  }
  return {};
}

struct OpenResult {
  std::unique_ptr<KeyValueStore> store;
  Failure failure;
};

bool existsAt(const std::filesystem::path& p) {
  std::error_code ec;
  // Does not follow links, so a link whose target is gone still counts as something in the way.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Looks at an existing file through a read-only connection: unlike a writer, it never resets
// or removes a WAL beside a file it cannot read, so what is there can be moved aside intact.
Failure probe(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Failure failure;
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, and it holds the message.
    // Without one, only the result code is left to explain the failure.
    failure = db ? dbFailure(db) : Failure{sqlite3_errstr(rc), false};
  } else {
    // Waits up to 2000 ms for another process's lock before the failure counts as busy.
    sqlite3_busy_timeout(db, 2000);
    failure = checkExisting(db);
  }
  sqlite3_close(db);
  return failure;
}

OpenResult tryOpen(const std::filesystem::path& file) {
  if (existsAt(file)) {
    if (Failure f = probe(file)) return {nullptr, f};
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    Failure failure = db ? dbFailure(db) : Failure{sqlite3_errstr(rc), false};
    sqlite3_close(db);
    return {nullptr, failure};
  }
  // Closes the connection so the file can be moved.
  auto failed = [&](Failure failure) {
    sqlite3_close(db);
    return OpenResult{nullptr, std::move(failure)};
  };
  sqlite3_busy_timeout(db, 2000);
  // Opening for writing can succeed with a read-only connection when the system denies write
  // access, so the result code alone does not settle it.
  if (sqlite3_db_readonly(db, "main") == 1) return failed({"the file is read-only", false});

  Failure failure;
  std::string mode = queryText(db, "PRAGMA journal_mode = WAL", failure);
  if (failure) return failed(failure);
  if (mode != "wal") log::warning("store: " + file.string() + " runs without WAL (" + mode + ")");
  // FULL syncs the WAL on every commit: a write that returned survives a power cut too.
  if (Failure f = exec(db, "PRAGMA synchronous = FULL")) return failed(f);
  if (Failure f = exec(db, kCreate)) return failed(f);

  auto store = std::make_unique<SqliteStore>(db, file);  // owns db from here on
  // The store closes the connection when it goes out of scope, so failed() must not be used here:
  // it would close it a second time.
  if (Failure f = store->prepare()) return {nullptr, f};
  return {std::move(store), {}};
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

// Moves the file and its WAL companions to "<name>.broken-<time>[-n]", keeping them together
// so the copy can still be opened for recovery. Returns the new main path, or empty on failure.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
  const std::string stamp = ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::filesystem::path target;
  // Tries the plain stamp, then "-1" up to "-999", so several moves within one second do not
  // collide.
  for (int n = 0; n < 1000; ++n) {
    std::string suffix = stamp + (n == 0 ? std::string() : "-" + std::to_string(n));
    target = withSuffix(file, suffix);
    if (!existsAt(target) && !existsAt(withSuffix(target, "-wal")) &&
        !existsAt(withSuffix(target, "-shm"))) {
      break;
    }
    target.clear();
  }
  if (target.empty()) {
    error = "no free name to move it to";
    return {};
  }
  std::error_code ec;
  // The main file may be absent while a companion is still there; the companions are moved all the
  // same.
  if (existsAt(file)) {
    std::filesystem::rename(file, target, ec);
    if (ec) {
      error = "could not move it aside: " + ec.message();
      return {};
    }
  }
  // SQLite finds these files by the main file's name. A WAL may hold commits the main file lacks,
  // and one left behind would sit beside the new store.
  for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path from = withSuffix(file, companion);
    if (!existsAt(from)) continue;
    std::filesystem::rename(from, withSuffix(target, companion), ec);
    if (ec) {
      error = "could not move " + from.string() + " aside: " + ec.message();
      return {};
    }
  }
  return target;
}

std::unique_ptr<KeyValueStore> openOrRecover(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the file fails below
  // and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  OpenResult first = tryOpen(file);
  if (first.store) return std::move(first.store);
  const std::string& why = first.failure.text;
  // A lock or a full disk may pass, so the file stays where it is and only this run goes without
  // saving.
  if (first.failure.transient) {
    log::error("store: cannot use " + file.string() + " now (" + why +
               "); using a memory store, nothing will be saved");
    return makeMemoryStore();
  }

  // With nothing on disk, as when the folder cannot be written, there is nothing to move and the
  // second try follows directly.
  const bool anything = existsAt(file) || existsAt(withSuffix(file, "-wal")) ||
                        existsAt(withSuffix(file, "-shm")) || existsAt(withSuffix(file, "-journal"));
  if (anything) {
    std::string moveError;
    std::filesystem::path moved = moveAside(file, moveError);
    if (moved.empty()) {
      log::error("store: " + file.string() + " is not usable (" + why + ") and " + moveError +
                 "; using a memory store, nothing will be saved");
      return makeMemoryStore();
    }
    log::error("store: " + file.string() + " is not usable (" + why + "); moved it to " +
               moved.string() + " and started a new store");
  }

  // Tried once more and no further, so a place that keeps failing ends in the memory store, not in
  // a loop of moved files.
  OpenResult fresh = tryOpen(file);
  if (fresh.store) return std::move(fresh.store);
  log::error("store: cannot create " + file.string() + " (" + fresh.failure.text +
             "); using a memory store, nothing will be saved");
  return makeMemoryStore();
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file) {
  // Path and string work can throw as well; both handlers log and fall through to the memory store
  // below.
  try {
    return openOrRecover(file);
  } catch (const std::exception& e) {
    log::error("store: cannot open " + file.string() + " (" + e.what() +
               "); using a memory store, nothing will be saved");
  } catch (...) {
    log::error("store: cannot open " + file.string() + "; using a memory store, nothing will be saved");
  }
  return makeMemoryStore();
}

}  // namespace engine
