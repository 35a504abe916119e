#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/level_list.h"
#include "server/sql_session.h"
#include "server/stop_signal.h"

namespace server {

// Who sent a request.
struct Device {
  std::string phoneId;
  std::string phoneType;
  std::string ratio;
  std::string phoneName;
};

// The copy of a player's progress kept for one phone.
struct SavedCopy {
  Device device;
  int gems = 0;
  int score = 0;  // high score
  LevelList stars;
  LevelList scores;
};

struct Activation {
  Device device;  // as the latest registration gave it
  int64_t firstAt = 0;  // seconds since 1970
  int64_t lastAt = 0;
  int times = 0;
};

// A store's connections to its database.
struct PoolUse {
  size_t inUse = 0;
  size_t idle = 0;
  size_t max = 0;
  uint64_t waits = 0;  // calls that found every connection in use
};

// What the server keeps: saved copies and device registrations, and through SqlAccess the
// tables of the leaderboards. Every change is committed before its reply goes out. Safe to use
// from the server's worker threads, and from many server processes on one database at once.
class SaveStore : public SqlAccess {
 public:
  // The store `database` names: a "postgresql://" (or "postgres://") address, or empty for the
  // SQLite file `sqliteFile`. Made or brought to the current schema on opening. Null with a
  // message when it cannot be used. `connections`: how many a PostgreSQL store may hold open;
  // `limit`: the time one call may take, waits for the database included.
  static std::unique_ptr<SaveStore> open(const std::string& database, const std::filesystem::path& sqliteFile,
                                         size_t connections, std::chrono::milliseconds limit, std::string& error);
  static bool isPostgresAddress(std::string_view database);

  virtual ~SaveStore() = default;

  // Keeps `copy` for its phone, merged with what is kept already (see merged()). False when the
  // database failed; nothing is then changed.
  virtual bool save(const SavedCopy& copy) = 0;
  // The copy kept for the phone; nullopt when there is none. `failed` tells a database error
  // from a phone never seen.
  virtual std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const = 0;

  virtual bool recordActivation(const Device& device) = 0;
  virtual std::optional<Activation> activation(const std::string& phoneId) const = 0;

  // Whether the store answers within its limit (for a load balancer's health check).
  virtual bool answers() const = 0;
  // The server is stopping: calls still waiting on the database at `by` end as failures, and
  // none waits beyond it.
  virtual void interrupt(Deadline by) = 0;
  // The pooled connections, for the metrics; nullopt for a store without a pool.
  virtual std::optional<PoolUse> pool() const { return std::nullopt; }
};

// `sent` merged into `kept`: stars, level scores and the high score keep the higher value, gems
// and the device details the new one.
SavedCopy merged(const SavedCopy& kept, const SavedCopy& sent);

}  // namespace server
