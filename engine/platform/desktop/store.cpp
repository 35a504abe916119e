#include "engine/platform/desktop/store.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

// SQLite store: one row per key, every write and every transaction committed at once (WAL journal).

constexpr int kKindInt = 0;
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
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// Why a file could not be used. Only damage (SQLite says the file is not a database, or its
// contents fail the check) lets the file be moved aside; anything else (a lock, a full disk, a
// read-only file or folder) says nothing about the file, so it is left exactly as it is.
struct Failure {
  std::string text;
  bool damaged = false;
  explicit operator bool() const { return !text.empty(); }
};

// SQLite's message with what the system said, in words a player can act on.
std::string describe(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  if (text.empty()) text = "unknown error";
  switch (sqlite3_system_errno(db)) {
    case 0: break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full (" + text + ")";
    case EROFS: return "the disk is read-only (" + text + ")";
    case EACCES:
    case EPERM: return "no permission to write there (" + text + ")";
    default: return text + ": " + std::strerror(sqlite3_system_errno(db));
  }
  return text;
}

Failure dbFailure(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return {describe(db), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

Failure exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  return dbFailure(db);
}

// One write, kept while it cannot reach the disk and replayed in order when it can.
struct Change {
  enum class Kind { Int, Text, Delete, DeleteAll } kind;
  std::string key;
  int number = 0;
  std::string text;
};

// The file's connection: reads, and writes that report their failure to the caller.
class SqliteStore {
 public:
  // Takes an open connection whose table is known to be ready.
  SqliteStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  ~SqliteStore() {
    for (sqlite3_stmt* s : {get_, setInt_, setText_, has_, delete_, deleteAll_, version_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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
        {&version_, "PRAGMA data_version"},
    };
    for (const Item& item : items) {
      if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) !=
          SQLITE_OK) {
        return dbFailure(db_);
      }
    }
    return {};
  }

  // Steps the lookup of key (inside the caller's StatementUse); true when it found an entry of
  // that kind.
  bool findEntry(const std::string& key, int kind) const {
    if (!bindText(get_, 1, key)) return false;
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE) fail("read", key);
      return false;
    }
    return sqlite3_column_int(get_, 0) == kind;
  }

  int getInt(const std::string& key, int fallback) const {
    StatementUse use(get_);
    if (!findEntry(key, kKindInt)) return fallback;
    int64_t v = sqlite3_column_int64(get_, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
  }

  std::string getString(const std::string& key, const std::string& fallback) const {
    StatementUse use(get_);
    if (!findEntry(key, kKindText)) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 2));
    int bytes = sqlite3_column_bytes(get_, 2);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
  }

  bool hasKey(const std::string& key) const {
    StatementUse use(has_);
    if (!bindText(has_, 1, key)) return false;
    int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read", key);
    return rc == SQLITE_ROW;
  }

  // Commits one change; a failure is returned, not logged, so the caller decides what follows.
  Failure apply(const Change& change) {
    sqlite3_stmt* s = deleteAll_;
    bool bound = true;
    switch (change.kind) {
      case Change::Kind::Int:
        s = setInt_;
        bound = bindText(s, 1, change.key) && sqlite3_bind_int(s, 2, change.number) == SQLITE_OK;
        break;
      case Change::Kind::Text:
        s = setText_;
        bound = bindText(s, 1, change.key) && bindText(s, 2, change.text);
        break;
      case Change::Kind::Delete:
        s = delete_;
        bound = bindText(s, 1, change.key);
        break;
      case Change::Kind::DeleteAll: break;
    }
    StatementUse use(s);
    if (!bound) return {"a value too large to store"};
    if (sqlite3_step(s) != SQLITE_DONE) return dbFailure(db_);
    return {};
  }

  // IMMEDIATE takes the write lock at once: what the transaction reads stays what it writes over.
  Failure begin() { return exec(db_, "BEGIN IMMEDIATE"); }
  Failure commit() { return exec(db_, "COMMIT"); }
  // Also after a failure that has ended the transaction already, when it merely says so.
  void rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

  // Moves when another connection has committed; none when it cannot be read.
  std::optional<int64_t> dataVersion() const {
    StatementUse use(version_);
    if (sqlite3_step(version_) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(version_, 0);
  }

  sqlite3* connection() const { return db_; }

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
  sqlite3_stmt* version_ = nullptr;
};

// First column of the first row as text (empty when there is no row).
std::string queryText(sqlite3* db, const char* sql, Failure& failure) {
  sqlite3_stmt* s = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    failure = dbFailure(db);
    return out;
  }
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
  std::string check = queryText(db, "PRAGMA quick_check", failure);
  if (failure) return failure;
  if (check != "ok") return {"integrity check failed: " + check, true};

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
    if (!name || std::string_view(name).starts_with("sqlite_")) continue;
    ++tables;
    if (std::string_view(name) == kTable) ours = true;
  }
  if (rc != SQLITE_DONE) failure = dbFailure(db);
  sqlite3_finalize(s);
  if (failure) return failure;
  if (tables > 0 && !ours) return {"a database without a store table", true};
  if (!ours) return {};

  // Our table: it must have the columns we read and write.
  for (const char* column : {"key", "kind", "ivalue", "svalue"}) {
    if (sqlite3_table_column_metadata(db, nullptr, kTable, column, nullptr, nullptr, nullptr,
                                      nullptr, nullptr) != SQLITE_OK) {
      return {std::string("the store table has no column ") + column, true};
    }
  }
  return {};
}

struct OpenResult {
  std::unique_ptr<SqliteStore> store;
  Failure failure;
};

bool existsAt(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Looks at an existing file through a read-only connection: unlike a writer, it never resets
// or removes a WAL beside a file it cannot read, so what is there can be moved aside intact.
Failure probe(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Failure failure;
  if (rc != SQLITE_OK) {
    failure = db ? dbFailure(db) : Failure{sqlite3_errstr(rc)};
  } else {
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
    Failure failure = db ? dbFailure(db) : Failure{sqlite3_errstr(rc)};
    sqlite3_close(db);
    return {nullptr, failure};
  }
  // Closes the connection so the file can be moved.
  auto failed = [&](Failure failure) {
    sqlite3_close(db);
    return OpenResult{nullptr, std::move(failure)};
  };
  sqlite3_busy_timeout(db, 2000);
  if (sqlite3_db_readonly(db, "main") == 1) return failed({"the file is read-only"});

  Failure failure;
  std::string mode = queryText(db, "PRAGMA journal_mode = WAL", failure);
  if (failure) return failed(failure);
  if (mode != "wal") log::warning("store: " + file.string() + " runs without WAL (" + mode + ")");
  // FULL syncs the WAL on every commit: a write that returned survives a power cut too.
  if (Failure f = exec(db, "PRAGMA synchronous = FULL")) return failed(f);
  if (Failure f = exec(db, kCreate)) return failed(f);

  auto store = std::make_unique<SqliteStore>(db, file);  // owns db from here on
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
  if (existsAt(file)) {
    std::filesystem::rename(file, target, ec);
    if (ec) {
      error = "could not move it aside: " + ec.message();
      return {};
    }
  }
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

// Every entry of the table into `out`.
Failure readAllInto(sqlite3* db, KeyValueStore& out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM entries", -1, &s, nullptr) != SQLITE_OK) {
    return dbFailure(db);
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string k = key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string();
    if (sqlite3_column_int(s, 1) == kKindInt) {
      const int64_t v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out.setInt(k, static_cast<int>(v));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
      out.setString(k, text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 3))) : std::string());
    }
  }
  Failure failure = rc == SQLITE_DONE ? Failure{} : dbFailure(db);
  sqlite3_finalize(s);
  return failure;
}

// "file:" and the path, with the characters a URI gives a meaning escaped.
std::string fileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

// The progress in a file that cannot be opened for writing. Without a way to create the WAL
// index beside the file (full disk, read-only folder), a file with no WAL to add is read as it
// stands, and one with a WAL through an exclusive connection that keeps the index in memory.
Failure readProgress(const std::filesystem::path& file, KeyValueStore& out) {
  std::error_code ec;
  const auto walSize = std::filesystem::file_size(withSuffix(file, "-wal"), ec);
  const bool noWal = ec || walSize == 0;
  Failure failure;
  for (int way = 0; way < 3; ++way) {
    if (way == 1 && !noWal) continue;
    sqlite3* db = nullptr;
    const std::string name = way == 1 ? fileUri(file) + "?immutable=1" : file.string();
    const int flags = (way == 2 ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      failure = way == 2 ? exec(db, "PRAGMA locking_mode = EXCLUSIVE") : Failure{};
      if (!failure) failure = readAllInto(db, out);
    } else {
      failure = db ? dbFailure(db) : Failure{"out of memory"};
    }
    sqlite3_close(db);
    if (!failure) return {};
    out.deleteAll();
  }
  return failure;
}

// The store the game gets from a file. While the file can be written it is the file; when a
// write cannot reach it (full disk, read-only, locked), play goes on in memory with what was
// read, the changes are kept in order, and every later write (or the end of a transaction)
// tries the file again, saving everything kept in one transaction.
class DurableStore final : public KeyValueStore {
 public:
  DurableStore(std::filesystem::path file, std::unique_ptr<SqliteStore> disk)
      : file_(std::move(file)), disk_(std::move(disk)), seenVersion_(disk_->dataVersion()) {}
  // Starts without the file: `read` holds the progress read from it, if any.
  DurableStore(std::filesystem::path file, std::unique_ptr<KeyValueStore> read, const std::string& why)
      : file_(std::move(file)), memory_(std::move(read)) {
    log::error("store: changes to " + file_.string() + " cannot be saved now: " + why +
               "; playing on with the progress read, saving again as soon as it can be written");
  }
  ~DurableStore() override {
    if (!disk_ && !pending_.empty()) {
      retry();
      if (!disk_) {
        log::error("store: " + std::to_string(pending_.size()) + " change(s) could not be saved to " + file_.string());
      }
    }
  }
  DurableStore(const DurableStore&) = delete;
  DurableStore& operator=(const DurableStore&) = delete;

  int getInt(const std::string& key, int fallback) const override {
    return disk_ ? disk_->getInt(key, fallback) : memory_->getInt(key, fallback);
  }
  std::string getString(const std::string& key, const std::string& fallback) const override {
    return disk_ ? disk_->getString(key, fallback) : memory_->getString(key, fallback);
  }
  bool hasKey(const std::string& key) const override { return disk_ ? disk_->hasKey(key) : memory_->hasKey(key); }
  void setInt(const std::string& key, int value) override { write({Change::Kind::Int, key, value, {}}); }
  void setString(const std::string& key, const std::string& value) override {
    write({Change::Kind::Text, key, 0, value});
  }
  void deleteKey(const std::string& key) override { write({Change::Kind::Delete, key, 0, {}}); }
  void deleteAll() override { write({Change::Kind::DeleteAll, {}, 0, {}}); }

  void transaction(const std::function<void()>& change) override {
    if (depth_ > 0) return change();
    if (disk_) {
      if (const Failure failure = disk_->begin()) toMemory(failure, {});
    }
    // Left by an exception: nothing of the transaction is committed.
    struct Scope {
      DurableStore& store;
      bool done = false;
      ~Scope() {
        store.depth_ = 0;
        if (!done && store.disk_) store.disk_->rollback();
        store.inTransaction_.clear();
      }
    } scope{*this};
    depth_ = 1;
    change();
    depth_ = 0;
    scope.done = true;
    if (disk_) {
      const Failure failure = disk_->commit();
      if (!failure) return;
      disk_->rollback();
      toMemory(failure, std::move(inTransaction_));
    }
    retry();
  }

  uint64_t outsideChanges() override {
    if (disk_) {
      const std::optional<int64_t> version = disk_->dataVersion();
      if (version && version != seenVersion_) {
        ++outside_;
        seenVersion_ = version;
      }
    }
    return outside_;
  }

 private:
  void write(Change change) {
    if (disk_) {
      const Failure failure = disk_->apply(change);
      if (!failure) {
        if (depth_ > 0) inTransaction_.push_back(std::move(change));
        return;
      }
      // The transaction's earlier changes go with this one: the file gets all or none of them.
      if (depth_ > 0) disk_->rollback();
      std::vector<Change> kept = std::move(inTransaction_);
      inTransaction_.clear();
      kept.push_back(std::move(change));
      toMemory(failure, std::move(kept));
    } else {
      applyTo(*memory_, change);
      pending_.push_back(std::move(change));
    }
    if (depth_ == 0) retry();
  }

  // The file stays as it is: play runs on from what it holds, with `kept` applied, and those
  // changes first in line for the file.
  void toMemory(const Failure& failure, std::vector<Change> kept) {
    memory_ = makeMemoryStore();
    if (readAllInto(disk_->connection(), *memory_)) memory_ = makeMemoryStore();
    log::error("store: changes to " + file_.string() + " cannot be saved now: " + failure.text +
               "; playing on with the progress read, saving again as soon as it can be written");
    disk_.reset();
    for (Change& change : kept) {
      applyTo(*memory_, change);
      pending_.push_back(std::move(change));
    }
  }

  static void applyTo(KeyValueStore& store, const Change& change) {
    switch (change.kind) {
      case Change::Kind::Int: store.setInt(change.key, change.number); break;
      case Change::Kind::Text: store.setString(change.key, change.text); break;
      case Change::Kind::Delete: store.deleteKey(change.key); break;
      case Change::Kind::DeleteAll: store.deleteAll(); break;
    }
  }

  // Replays every kept change on a fresh connection in one transaction, so the file never holds
  // part of them.
  void retry() {
    OpenResult opened = tryOpen(file_);
    if (!opened.store || opened.store->begin()) return;
    for (const Change& change : pending_) {
      if (opened.store->apply(change)) {
        opened.store->rollback();
        return;
      }
    }
    if (opened.store->commit()) {
      opened.store->rollback();
      return;
    }
    log::info("store: " + file_.string() + " can be written again; saved " + std::to_string(pending_.size()) +
              " change(s) kept meanwhile");
    pending_.clear();
    memory_.reset();
    disk_ = std::move(opened.store);
    // Whatever others wrote meanwhile went unseen.
    seenVersion_ = disk_->dataVersion();
    ++outside_;
  }

  std::filesystem::path file_;
  std::unique_ptr<SqliteStore> disk_;
  std::unique_ptr<KeyValueStore> memory_;  // while disk_ is null
  std::vector<Change> pending_;
  int depth_ = 0;                      // 1 inside a transaction
  std::vector<Change> inTransaction_;  // its changes made on disk_ so far, uncommitted
  std::optional<int64_t> seenVersion_;
  uint64_t outside_ = 0;
};

// What a WAL beside the store holds past its last whole commit: SQLite reads frames up to the
// first whose checksum fails and silently drops the rest, committed or not. The count of frames
// of this WAL (same salts as its header) that will be dropped, and whether any ends a commit.
struct WalTail {
  size_t dropped = 0;
  bool commitLost = false;
};

WalTail inspectWal(const std::string& wal) {
  WalTail tail;
  if (wal.size() < 32) return tail;
  auto word = [&](size_t at, bool big) {
    const auto* b = reinterpret_cast<const unsigned char*>(wal.data() + at);
    return big ? (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]
               : (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
  };
  const uint32_t magic = word(0, true);
  if ((magic & 0xFFFFFFFEu) != 0x377f0682u) return tail;
  const bool bigSums = (magic & 1) != 0;
  const uint32_t pageSize = word(8, true);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return tail;
  uint32_t s0 = 0, s1 = 0;
  auto sum = [&](size_t at, size_t n) {
    for (size_t i = at; i + 8 <= at + n; i += 8) {
      s0 += word(i, bigSums) + s1;
      s1 += word(i + 4, bigSums) + s0;
    }
  };
  sum(0, 24);
  if (s0 != word(24, true) || s1 != word(28, true)) return tail;
  const size_t frame = 24 + size_t{pageSize};
  bool broken = false;
  for (size_t at = 32; at + frame <= wal.size(); at += frame) {
    if (word(at + 8, true) != word(16, true) || word(at + 12, true) != word(20, true)) break;  // an older WAL's frames
    if (!broken) {
      sum(at, 8);
      sum(at + 24, pageSize);
      broken = s0 != word(at + 16, true) || s1 != word(at + 20, true);
    }
    if (broken) {
      ++tail.dropped;
      if (word(at + 4, true) != 0) tail.commitLost = true;
    }
  }
  return tail;
}

// Before SQLite opens a store whose WAL is damaged, says what it will drop and keeps the WAL as
// it was beside the store, so what is lost can still be looked at.
void reportDamagedWal(const std::filesystem::path& file) {
  const std::filesystem::path walPath = withSuffix(file, "-wal");
  if (!existsAt(walPath)) return;
  auto wal = files::readFile(walPath);
  if (!wal) return;
  const WalTail tail = inspectWal(*wal);
  if (!tail.commitLost) return;
  const std::filesystem::path kept =
      withSuffix(walPath, ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr))));
  const bool copied = files::writeFileAtomic(kept, *wal);
  log::error("store: the WAL of " + file.string() + " is damaged: " + std::to_string(tail.dropped) +
             " page(s) of the newest commit(s) fail their checksum and are lost; the store goes on from the last whole commit" +
             (copied ? " (the WAL as it was is kept in " + kept.string() + ")" : std::string()));
}

// What stands at the store's path when it is not something SQLite should open: a folder, a
// FIFO (opening it would wait for a writer for ever), a device; empty when it is fine.
std::string notAFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
  if (std::filesystem::is_directory(status)) return "a folder";
  if (std::filesystem::is_fifo(status)) return "a FIFO";
  if (std::filesystem::is_socket(status)) return "a socket";
  return "a device or other special file";
}

std::unique_ptr<KeyValueStore> openOrRecover(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  if (const std::string what = notAFile(file); !what.empty()) {
    log::error("store: " + file.string() + " is " + what + ", not a store file; using a memory store, nothing will be saved");
    return makeMemoryStore();
  }
  // SQLite takes an empty file for a new database; shorter than its header, a file is a torn
  // one, never something SQLite wrote, so it counts as damaged.
  const auto size = std::filesystem::file_size(file, ec);
  Failure first;
  if (!ec && size > 0 && size < 100) {
    first = {"only " + std::to_string(size) + " byte(s), too short to be a store", true};
  } else {
    if (!ec && size == 0 && !existsAt(withSuffix(file, "-wal"))) {
      log::warning("store: " + file.string() + " is empty; starting a new store in it");
    }
    reportDamagedWal(file);
    OpenResult opened = tryOpen(file);
    if (opened.store) return std::make_unique<DurableStore>(file, std::move(opened.store));
    first = opened.failure;
  }
  const std::string& why = first.text;
  if (!first.damaged) {
    auto read = makeMemoryStore();
    if (existsAt(file)) {
      if (Failure f = readProgress(file, *read)) log::error("store: cannot read " + file.string() + " either: " + f.text);
    }
    return std::make_unique<DurableStore>(file, std::move(read), why);
  }

  std::string moveError;
  std::filesystem::path moved = moveAside(file, moveError);
  if (moved.empty()) {
    log::error("store: " + file.string() + " is damaged (" + why + ") and " + moveError +
               "; using a memory store, nothing will be saved");
    return makeMemoryStore();
  }
  log::error("store: " + file.string() + " is damaged (" + why + "); moved it to " + moved.string() +
             " and started a new store");

  OpenResult fresh = tryOpen(file);
  if (fresh.store) return std::make_unique<DurableStore>(file, std::move(fresh.store));
  return std::make_unique<DurableStore>(file, makeMemoryStore(), fresh.failure.text);
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file) {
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
