#include "server/postgres_store.h"

#include <ctime>
#include <variant>

#include "server/leaderboards.h"

namespace server {
namespace {

// 2: device names as bytes; 3: the leaderboards.
constexpr int kSchemaVersion = 3;
// Bringing a large store to a new schema may take a while; the servers starting meanwhile wait.
constexpr auto kMigrationLimit = std::chrono::minutes(5);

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
    // A device name is kept as the bytes the phone sent, which need not be UTF-8.
    "ALTER TABLE saves ALTER COLUMN phone_name TYPE BYTEA USING convert_to(phone_name, 'UTF8');"
    "ALTER TABLE activations ALTER COLUMN phone_name TYPE BYTEA USING convert_to(phone_name, 'UTF8');",
    kBoardSchema,
};

std::string now() { return std::to_string(static_cast<int64_t>(std::time(nullptr))); }

std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string fromHex(const std::string& hex) {
  auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1]));
  return out;
}

// Brings the schema to the current version; servers starting together take turns.
bool migrate(PgConnection& conn, std::string& error) {
  const Deadline deadline = Clock::now() + kMigrationLimit;
  auto exec = [&](const char* sql, const std::vector<std::string>& values = {}) {
    return conn.run(sql, values, deadline);
  };
  auto fail = [&](const std::string& why) {
    error = why.empty() ? conn.error() : why;
    exec("ROLLBACK");
    return false;
  };
  if (!exec("BEGIN").ok() || !exec("SET LOCAL statement_timeout = 0").ok() ||
      !exec("SELECT pg_advisory_xact_lock(7041991)").ok() ||
      !exec("CREATE TABLE IF NOT EXISTS pelorinta_schema (version INTEGER NOT NULL)").ok())
    return fail("");
  const PgResult current = exec("SELECT version FROM pelorinta_schema");
  if (!current.ok()) return fail("");
  int version = current.rows() == 0 ? 0 : static_cast<int>(current.integer(0));
  if (version > kSchemaVersion) return fail("made by a newer server (schema " + std::to_string(version) + ")");
  for (; version < kSchemaVersion; ++version)
    if (!exec(kMigrations[version]).ok()) return fail("");
  const char* record = current.rows() == 0 ? "INSERT INTO pelorinta_schema (version) VALUES ($1)"
                                           : "UPDATE pelorinta_schema SET version = $1";
  if (!exec(record, {std::to_string(kSchemaVersion)}).ok() || !exec("COMMIT").ok()) return fail("");
  return true;
}

std::optional<SavedCopy> copyOf(const std::string& phoneId, const PgResult& r, bool& failed) {
  const auto stars = parseLevelList(r.text(5));
  const auto scores = parseLevelList(r.text(6));
  if (!stars || !scores) {
    failed = true;
    return std::nullopt;
  }
  return SavedCopy{{phoneId, r.text(0), r.text(1), fromHex(r.text(2))},
                   static_cast<int>(r.integer(3)),
                   static_cast<int>(r.integer(4)),
                   *stars,
                   *scores};
}

constexpr const char* kReadCopy =
    "SELECT phone_type, ratio, encode(phone_name, 'hex'), gems, score, star_list, score_list FROM saves"
    " WHERE phone_id = $1";

}  // namespace

// A pooled connection leased for one call: its statements end by the call's deadline. A
// broken one is dropped instead of given back.
class PostgresStore::Lease {
 public:
  Lease(const PostgresStore& store, Deadline deadline)
      : store_(store), deadline_(deadline), conn_(store.take(deadline)) {}
  ~Lease() { store_.giveBack(std::move(conn_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  bool held() const { return conn_ != nullptr; }
  bool failed() const { return conn_ && conn_->failed(); }
  PgResult run(const char* sql, const std::vector<std::string>& values = {}) {
    return conn_->run(sql, values, deadline_);
  }
  PgResult runPrepared(const std::string& sql, const std::vector<std::string>& values) {
    return conn_->runPrepared(sql, values, deadline_);
  }

 private:
  const PostgresStore& store_;
  const Deadline deadline_;
  std::unique_ptr<PgConnection> conn_;
};

// The statements of the leaderboards on a leased connection, within its deadline.
class PostgresStore::Session : public SqlSession {
 public:
  explicit Session(Lease& lease) : lease_(lease) {}
  Rows run(const std::string& sql, const std::vector<Value>& values) override {
    std::vector<std::string> texts;
    for (const Value& v : values)
      texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
    const PgResult r = lease_.runPrepared(sql, texts);
    Rows out{r.ok(), r.uniqueViolation(), {}};
    // Any failed statement leaves the transaction aborted: its COMMIT would only roll back.
    failed_ = failed_ || !r.ok();
    for (int row = 0; row < r.rows(); ++row) {
      auto& cells = out.rows.emplace_back();
      for (int c = 0; c < r.columns(); ++c) cells.push_back(r.text(c, row));
    }
    return out;
  }
  std::string rowLock() const override { return " FOR UPDATE"; }
  bool failed() const { return failed_; }

 private:
  Lease& lease_;
  bool failed_ = false;
};

// After a database restart or a failover every pooled connection has broken, so a broken one
// empties the pool and the call runs once more on a fresh connection, within the same deadline.
// Every call here may run twice: a save merges, so the same save twice is the same save.
template <class Call>
auto PostgresStore::withConnection(Call call) const -> decltype(call(nullptr)) {
  const Deadline deadline = Clock::now() + limit_;
  for (int attempt = 0;; ++attempt) {
    Lease lease(*this, deadline);
    if (!lease.held()) return call(nullptr);
    auto result = call(&lease);
    if (!lease.failed() || attempt == 1) return result;
  }
}

PostgresStore::PostgresStore(std::string address, size_t connections, std::chrono::milliseconds limit)
    : address_(std::move(address)), poolSize_(connections), limit_(limit) {}

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& address, size_t connections,
                                                   std::chrono::milliseconds limit, std::string& error) {
  std::unique_ptr<PostgresStore> store(new PostgresStore(address, connections, limit));
  auto conn = store->connect(Clock::now() + limit, error);
  if (!conn) return nullptr;
  if (!migrate(*conn, error)) {
    error = "database: " + error;
    return nullptr;
  }
  ++store->open_;
  store->giveBack(std::move(conn));
  return store;
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PgConnection> PostgresStore::connect(Deadline deadline, std::string& error) const {
  auto conn = PgConnection::open(address_, deadline, stop_, error);
  // The database's own limits too, so that it gives up on what this side has given up on.
  const std::string ms = std::to_string(limit_.count());
  const std::string setup =
      "SET statement_timeout = " + ms + "; SET lock_timeout = " + ms + "; SET client_min_messages = warning";
  if (conn && !conn->run(setup.c_str(), {}, deadline).ok()) {
    error = conn->error();
    conn.reset();
  }
  if (!conn) error = "database: " + error;
  return conn;
}

std::unique_ptr<PgConnection> PostgresStore::take(Deadline deadline) const {
  {
    std::unique_lock lock(mutex_);
    bool counted = false;
    while (idle_.empty() && open_ >= poolSize_) {
      if (!counted) ++waits_;
      counted = true;
      const Deadline until = stop_.cap(deadline);
      if (Clock::now() >= until) return nullptr;
      freed_.wait_until(lock, until);
    }
    if (!idle_.empty()) {
      auto conn = std::move(idle_.back());
      idle_.pop_back();
      return conn;
    }
    ++open_;  // held for the connection being made
  }
  std::string error;
  auto conn = connect(deadline, error);
  if (!conn) {
    std::lock_guard lock(mutex_);
    --open_;
    freed_.notify_one();
  }
  return conn;
}

void PostgresStore::giveBack(std::unique_ptr<PgConnection> conn) const {
  if (!conn) return;
  // Closed once the lock is let go.
  std::vector<std::unique_ptr<PgConnection>> dropped;
  {
    std::lock_guard lock(mutex_);
    // A connection left inside a transaction (a call cut off) is no use to the next call either.
    if (conn->idle()) {
      idle_.push_back(std::move(conn));
    } else {
      if (conn->failed()) {
        open_ -= idle_.size();
        dropped = std::move(idle_);
        idle_.clear();
      }
      dropped.push_back(std::move(conn));
      --open_;
    }
  }
  freed_.notify_all();
}

void PostgresStore::interrupt(Deadline by) {
  stop_.stopBy(by);
  std::lock_guard lock(mutex_);
  freed_.notify_all();
}

std::optional<PoolUse> PostgresStore::pool() const {
  std::lock_guard lock(mutex_);
  return PoolUse{open_ - idle_.size(), idle_.size(), poolSize_, waits_};
}

bool PostgresStore::answers() const {
  return withConnection([&](Lease* db) { return db && db->run("SELECT 1").ok(); });
}

bool PostgresStore::change(const char* sql, const std::vector<std::string>& values) {
  return withConnection([&](Lease* db) { return db && db->run(sql, values).ok(); });
}

bool PostgresStore::save(const SavedCopy& copy) {
  // One statement: the row is locked while it merges, so concurrent saves of a phone through
  // any number of servers each see the other's result.
  return change("INSERT INTO saves AS kept (phone_id, phone_type, ratio, phone_name, gems, score, star_list,"
                " score_list, saved_at) VALUES ($1, $2, $3, decode($4, 'hex'), $5, $6, $7, $8, $9)"
                " ON CONFLICT (phone_id) DO UPDATE SET phone_type = excluded.phone_type,"
                " ratio = excluded.ratio, phone_name = excluded.phone_name, gems = excluded.gems,"
                " score = GREATEST(kept.score, excluded.score),"
                " star_list = pelorinta_merge_levels(kept.star_list, excluded.star_list),"
                " score_list = pelorinta_merge_levels(kept.score_list, excluded.score_list),"
                " saved_at = excluded.saved_at",
                {copy.device.phoneId, copy.device.phoneType, copy.device.ratio, toHex(copy.device.phoneName),
                 std::to_string(copy.gems), std::to_string(copy.score), joinLevelList(copy.stars),
                 joinLevelList(copy.scores), now()});
}

std::optional<SavedCopy> PostgresStore::restore(const std::string& phoneId, bool& failed) const {
  return withConnection([&](Lease* db) -> std::optional<SavedCopy> {
    failed = true;
    if (!db) return std::nullopt;
    const PgResult r = db->run(kReadCopy, {phoneId});
    if (!r.ok()) return std::nullopt;
    failed = false;
    if (r.rows() == 0) return std::nullopt;
    return copyOf(phoneId, r, failed);
  });
}

bool PostgresStore::recordActivation(const Device& device) {
  return change("INSERT INTO activations (phone_id, phone_type, ratio, phone_name, first_at, last_at, times)"
                " VALUES ($1, $2, $3, decode($4, 'hex'), $5, $5, 1) ON CONFLICT (phone_id) DO UPDATE SET"
                " phone_type = excluded.phone_type, ratio = excluded.ratio,"
                " phone_name = excluded.phone_name, last_at = excluded.last_at,"
                " times = activations.times + 1",
                {device.phoneId, device.phoneType, device.ratio, toHex(device.phoneName), now()});
}

std::optional<Activation> PostgresStore::activation(const std::string& phoneId) const {
  return withConnection([&](Lease* db) -> std::optional<Activation> {
    if (!db) return std::nullopt;
    const PgResult r = db->run(
        "SELECT phone_type, ratio, encode(phone_name, 'hex'), first_at, last_at, times FROM activations"
        " WHERE phone_id = $1",
        {phoneId});
    if (!r.ok() || r.rows() != 1) return std::nullopt;
    return Activation{{phoneId, r.text(0), r.text(1), fromHex(r.text(2))}, r.integer(3), r.integer(4),
                      static_cast<int>(r.integer(5))};
  });
}

bool PostgresStore::write(const Work& work) {
  return withConnection([&](Lease* db) {
    if (!db || !db->run("BEGIN").ok()) return false;
    Session session(*db);
    if (work(session) && !session.failed() && db->run("COMMIT").ok()) return true;
    db->run("ROLLBACK");
    return false;
  });
}

bool PostgresStore::read(const Work& work) const {
  return withConnection([&](Lease* db) {
    if (!db) return false;
    Session session(*db);
    return work(session);
  });
}

}  // namespace server
