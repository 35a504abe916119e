#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/pg_connection.h"
#include "server/save_store.h"

namespace server {

// The store in a PostgreSQL database, shared by any number of server processes: nothing that
// matters is kept in a process. A save runs in one transaction that locks its phone's row, so
// saves of one phone through different servers merge without losing one. Connections are
// pooled; one that broke (the database restarted, the primary changed) is made anew on its next
// use. Every call ends within the store's limit on this side: the wait for a pooled
// connection, connecting and the statements together.
class PostgresStore : public SaveStore {
 public:
  // `connections`: the most this process holds open at once; `limit`: the time a call may take.
  static std::unique_ptr<PostgresStore> open(const std::string& address, size_t connections,
                                             std::chrono::milliseconds limit, std::string& error);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  bool save(const SavedCopy& copy) override;
  std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const override;
  bool recordActivation(const Device& device) override;
  std::optional<Activation> activation(const std::string& phoneId) const override;
  bool answers() const override;
  void interrupt(Deadline by) override;
  std::optional<PoolUse> pool() const override;
  bool write(const Work& work) override;
  bool read(const Work& work) const override;

 private:
  class Lease;
  class Session;
  // Runs `call` with a pooled connection leased until the call's deadline (null when none can
  // be had in time), once more on a fresh one when the first broke.
  template <class Call>
  auto withConnection(Call call) const -> decltype(call(nullptr));
  // Runs one statement that changes rows; false when it failed.
  bool change(const char* sql, const std::vector<std::string>& values);
  PostgresStore(std::string address, size_t connections, std::chrono::milliseconds limit);
  std::unique_ptr<PgConnection> connect(Deadline deadline, std::string& error) const;
  // A connection of the pool, null when none is free in time or the database cannot be reached.
  std::unique_ptr<PgConnection> take(Deadline deadline) const;
  void giveBack(std::unique_ptr<PgConnection> conn) const;

  const std::string address_;
  const size_t poolSize_;
  const std::chrono::milliseconds limit_;
  StopSignal stop_;
  mutable std::mutex mutex_;
  mutable std::condition_variable freed_;
  mutable std::vector<std::unique_ptr<PgConnection>> idle_;
  mutable size_t open_ = 0;  // idle, leased or being made
  mutable uint64_t waits_ = 0;
};

}  // namespace server
