#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/save_store.h"

struct pg_conn;

namespace server {

// The store in a PostgreSQL database, shared by any number of server processes: nothing that
// matters is kept in a process. A save runs in one transaction that locks its phone's row, so
// saves of one phone through different servers merge without losing one. Connections are
// pooled; one that broke (the database restarted) is made anew on its next use.
class PostgresStore : public SaveStore {
 public:
  // `connections`: the most this process holds open at once.
  static std::unique_ptr<PostgresStore> open(const std::string& address, size_t connections, std::string& error);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  bool save(const SavedCopy& copy) override;
  std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const override;
  bool recordActivation(const Device& device) override;
  std::optional<Activation> activation(const std::string& phoneId) const override;
  bool write(const Work& work) override;
  bool read(const Work& work) const override;

 private:
  class Lease;
  // Runs `call` on a pooled connection (null when none can be had), once more on a fresh one
  // when the first broke.
  template <class Call>
  auto withConnection(Call call) const -> decltype(call(nullptr));
  // Runs one statement that changes rows; false when it failed.
  bool change(const char* sql, const std::vector<std::string>& values);
  PostgresStore(std::string address, size_t connections) : address_(std::move(address)), poolSize_(connections) {}
  pg_conn* connect(std::string& error) const;
  // A connection of the pool, null when none is free in time or the database cannot be reached.
  pg_conn* take() const;
  void giveBack(pg_conn* conn) const;

  const std::string address_;
  const size_t poolSize_;
  mutable std::mutex mutex_;
  mutable std::condition_variable freed_;
  mutable std::vector<pg_conn*> idle_;
  mutable size_t open_ = 0;
};

}  // namespace server
