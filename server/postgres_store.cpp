#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <ctime>
#include <functional>
#include <string_view>
#include <variant>

#include "server/leaderboards.h"

namespace server {
namespace {

// 2: the leaderboards.
constexpr int kSchemaVersion = 2;
constexpr auto kWaitForConnection = std::chrono::seconds(5);
// Any statement, and any wait for a row lock, ends within this; the request then fails.
constexpr const char* kSessionSetup =
    "SET statement_timeout = 5000; SET lock_timeout = 5000; SET client_min_messages = warning";

// Schema steps: step i brings version i to i + 1.
const char* const kMigrations[kSchemaVersion] = {
    "CREATE TABLE saves ("
    " phone_id TEXT PRIMARY KEY, phone_type TEXT NOT NULL, ratio TEXT NOT NULL, phone_name TEXT NOT NULL,"
    " gems INTEGER NOT NULL, score INTEGER NOT NULL, star_list TEXT NOT NULL, score_list TEXT NOT NULL,"
    " saved_at BIGINT NOT NULL);"
    "CREATE TABLE activations ("
    " phone_id TEXT PRIMARY KEY, phone_type TEXT NOT NULL, ratio TEXT NOT NULL, phone_name TEXT NOT NULL,"
    " first_at BIGINT NOT NULL, last_at BIGINT NOT NULL, times INTEGER NOT NULL);"
    // Level lists merged entry by entry, the higher value kept, a missing entry taken as 0:
    // as mergeLevelLists does, so that a save is one statement.
    "CREATE FUNCTION pelorinta_merge_levels(kept TEXT, sent TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$"
    " SELECT string_agg(GREATEST(COALESCE(k::BIGINT, 0), COALESCE(n::BIGINT, 0))::TEXT, '|' ORDER BY i)"
    " FROM ROWS FROM (unnest(string_to_array(kept, '|')), unnest(string_to_array(sent, '|')))"
    " WITH ORDINALITY AS t(k, n, i) $$;",
    kBoardSchema,
};

// One result, cleared however the call leaves.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  bool ok() const {
    const auto s = PQresultStatus(r_);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }
  int rows() const { return PQntuples(r_); }
  int columns() const { return PQnfields(r_); }
  std::string text(int column, int row = 0) const { return PQgetvalue(r_, row, column); }
  bool uniqueViolation() const {
    const char* state = PQresultErrorField(r_, PG_DIAG_SQLSTATE);
    return state && std::string_view(state) == "23505";
  }
  int64_t integer(int column) const { return std::stoll(PQgetvalue(r_, 0, column)); }

 private:
  PGresult* r_;
};

Result run(pg_conn* conn, const char* sql, const std::vector<std::string>& values = {}) {
  std::vector<const char*> params;
  for (const auto& v : values) params.push_back(v.c_str());
  return Result(PQexecParams(conn, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0));
}

bool exec(pg_conn* conn, const char* sql) { return Result(PQexec(conn, sql)).ok(); }

std::string now() { return std::to_string(static_cast<int64_t>(std::time(nullptr))); }

// Brings the schema to the current version; servers starting together take turns.
bool migrate(pg_conn* conn, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = why.empty() ? PQerrorMessage(conn) : why;
    exec(conn, "ROLLBACK");
    return false;
  };
  if (!exec(conn, "BEGIN") || !exec(conn, "SELECT pg_advisory_xact_lock(7041991)") ||
      !exec(conn, "CREATE TABLE IF NOT EXISTS pelorinta_schema (version INTEGER NOT NULL)"))
    return fail("");
  Result current = run(conn, "SELECT version FROM pelorinta_schema");
  if (!current.ok()) return fail("");
  int version = current.rows() == 0 ? 0 : static_cast<int>(current.integer(0));
  if (version > kSchemaVersion) return fail("made by a newer server (schema " + std::to_string(version) + ")");
  for (; version < kSchemaVersion; ++version)
    if (!exec(conn, kMigrations[version])) return fail("");
  const char* record = current.rows() == 0 ? "INSERT INTO pelorinta_schema (version) VALUES ($1)"
                                           : "UPDATE pelorinta_schema SET version = $1";
  if (!run(conn, record, {std::to_string(kSchemaVersion)}).ok() || !exec(conn, "COMMIT")) return fail("");
  return true;
}

std::optional<SavedCopy> copyOf(const std::string& phoneId, const Result& r, bool& failed) {
  const auto stars = parseLevelList(r.text(5));
  const auto scores = parseLevelList(r.text(6));
  if (!stars || !scores) {
    failed = true;
    return std::nullopt;
  }
  return SavedCopy{{phoneId, r.text(0), r.text(1), r.text(2)},
                   static_cast<int>(r.integer(3)),
                   static_cast<int>(r.integer(4)),
                   *stars,
                   *scores};
}

class PostgresSession : public SqlSession {
 public:
  explicit PostgresSession(pg_conn* conn) : conn_(conn) {}
  Rows run(const std::string& sql, const std::vector<Value>& values) override {
    std::vector<std::string> texts;
    for (const Value& v : values)
      texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
    const Result r = server::run(conn_, sql.c_str(), texts);
    Rows out{r.ok(), r.uniqueViolation(), {}};
    for (int row = 0; row < r.rows(); ++row) {
      auto& cells = out.rows.emplace_back();
      for (int c = 0; c < r.columns(); ++c) cells.push_back(r.text(c, row));
    }
    return out;
  }
  std::string rowLock() const override { return " FOR UPDATE"; }

 private:
  pg_conn* conn_;
};

constexpr const char* kReadCopy =
    "SELECT phone_type, ratio, phone_name, gems, score, star_list, score_list FROM saves WHERE phone_id = $1";

}  // namespace

// A pooled connection for one call; a broken one is dropped instead of given back.
class PostgresStore::Lease {
 public:
  explicit Lease(const PostgresStore& store) : store_(store), conn_(store.take()) {}
  ~Lease() { store_.giveBack(conn_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pg_conn* get() const { return conn_; }
  bool broken() const { return conn_ && PQstatus(conn_) != CONNECTION_OK; }

 private:
  const PostgresStore& store_;
  pg_conn* conn_;
};

// After a database restart every pooled connection has broken, so a broken one empties the pool
// and the call runs once more on a fresh connection. Every call here may run twice: a save
// merges, so the same save twice is the same save.
template <class Call>
auto PostgresStore::withConnection(Call call) const -> decltype(call(nullptr)) {
  for (int attempt = 0;; ++attempt) {
    Lease lease(*this);
    if (!lease.get()) return call(nullptr);
    auto result = call(lease.get());
    if (!lease.broken() || attempt == 1) return result;
  }
}

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& address, size_t connections,
                                                   std::string& error) {
  std::unique_ptr<PostgresStore> store(new PostgresStore(address, connections));
  pg_conn* conn = store->connect(error);
  if (!conn) return nullptr;
  const bool migrated = migrate(conn, error);
  if (migrated) store->giveBack(conn);
  else PQfinish(conn);
  if (!migrated) {
    error = "database: " + error;
    return nullptr;
  }
  return store;
}

PostgresStore::~PostgresStore() {
  for (pg_conn* conn : idle_) PQfinish(conn);
}

pg_conn* PostgresStore::connect(std::string& error) const {
  // The address's own settings come after these defaults and so win over them.
  const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* values[] = {"5", "pelorinta-server", address_.c_str(), nullptr};
  pg_conn* conn = PQconnectdbParams(keys, values, 1);
  if (PQstatus(conn) != CONNECTION_OK || !exec(conn, kSessionSetup)) {
    // libpq's message names host and port, never the password.
    error = std::string("database: ") + PQerrorMessage(conn);
    while (!error.empty() && error.back() == '\n') error.pop_back();
    PQfinish(conn);
    return nullptr;
  }
  std::lock_guard lock(mutex_);
  ++open_;
  return conn;
}

pg_conn* PostgresStore::take() const {
  {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, kWaitForConnection, [&] { return !idle_.empty() || open_ < poolSize_; }))
      return nullptr;
    if (!idle_.empty()) {
      pg_conn* conn = idle_.back();
      idle_.pop_back();
      return conn;
    }
    ++open_;  // held for the connection being made
  }
  std::string error;
  pg_conn* conn = connect(error);
  std::lock_guard lock(mutex_);
  --open_;
  freed_.notify_one();
  return conn;
}

void PostgresStore::giveBack(pg_conn* conn) const {
  if (!conn) return;
  // A connection left inside a transaction (a call cut off) is no use to the next call either.
  const bool broken = PQstatus(conn) != CONNECTION_OK;
  const bool usable = !broken && PQtransactionStatus(conn) == PQTRANS_IDLE;
  std::lock_guard lock(mutex_);
  if (usable) {
    idle_.push_back(conn);
  } else {
    PQfinish(conn);
    --open_;
    if (broken) {
      for (pg_conn* other : idle_) PQfinish(other);
      open_ -= idle_.size();
      idle_.clear();
    }
  }
  freed_.notify_all();
}

bool PostgresStore::change(const char* sql, const std::vector<std::string>& values) {
  return withConnection([&](pg_conn* conn) { return conn && run(conn, sql, values).ok(); });
}

bool PostgresStore::save(const SavedCopy& copy) {
  // One statement: the row is locked while it merges, so concurrent saves of a phone through
  // any number of servers each see the other's result.
  return change("INSERT INTO saves AS kept (phone_id, phone_type, ratio, phone_name, gems, score, star_list,"
                " score_list, saved_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
                " ON CONFLICT (phone_id) DO UPDATE SET phone_type = excluded.phone_type,"
                " ratio = excluded.ratio, phone_name = excluded.phone_name, gems = excluded.gems,"
                " score = GREATEST(kept.score, excluded.score),"
                " star_list = pelorinta_merge_levels(kept.star_list, excluded.star_list),"
                " score_list = pelorinta_merge_levels(kept.score_list, excluded.score_list),"
                " saved_at = excluded.saved_at",
                {copy.device.phoneId, copy.device.phoneType, copy.device.ratio, copy.device.phoneName,
                 std::to_string(copy.gems), std::to_string(copy.score), joinLevelList(copy.stars),
                 joinLevelList(copy.scores), now()});
}

std::optional<SavedCopy> PostgresStore::restore(const std::string& phoneId, bool& failed) const {
  return withConnection([&](pg_conn* conn) -> std::optional<SavedCopy> {
    failed = true;
    if (!conn) return std::nullopt;
    const Result r = run(conn, kReadCopy, {phoneId});
    if (!r.ok()) return std::nullopt;
    failed = false;
    if (r.rows() == 0) return std::nullopt;
    return copyOf(phoneId, r, failed);
  });
}

bool PostgresStore::recordActivation(const Device& device) {
  return change("INSERT INTO activations (phone_id, phone_type, ratio, phone_name, first_at, last_at, times)"
                " VALUES ($1, $2, $3, $4, $5, $5, 1) ON CONFLICT (phone_id) DO UPDATE SET"
                " phone_type = excluded.phone_type, ratio = excluded.ratio,"
                " phone_name = excluded.phone_name, last_at = excluded.last_at,"
                " times = activations.times + 1",
                {device.phoneId, device.phoneType, device.ratio, device.phoneName, now()});
}

std::optional<Activation> PostgresStore::activation(const std::string& phoneId) const {
  return withConnection([&](pg_conn* conn) -> std::optional<Activation> {
    if (!conn) return std::nullopt;
    const Result r = run(conn,
                         "SELECT phone_type, ratio, phone_name, first_at, last_at, times FROM activations"
                         " WHERE phone_id = $1",
                         {phoneId});
    if (!r.ok() || r.rows() != 1) return std::nullopt;
    return Activation{{phoneId, r.text(0), r.text(1), r.text(2)}, r.integer(3), r.integer(4),
                      static_cast<int>(r.integer(5))};
  });
}

bool PostgresStore::write(const Work& work) {
  return withConnection([&](pg_conn* conn) {
    if (!conn || !exec(conn, "BEGIN")) return false;
    PostgresSession session(conn);
    // A statement that failed leaves the transaction aborted; its COMMIT would only roll back.
    if (work(session) && PQtransactionStatus(conn) == PQTRANS_INTRANS && exec(conn, "COMMIT")) return true;
    exec(conn, "ROLLBACK");
    return false;
  });
}

bool PostgresStore::read(const Work& work) const {
  return withConnection([&](pg_conn* conn) {
    if (!conn) return false;
    PostgresSession session(conn);
    return work(session);
  });
}

}  // namespace server
