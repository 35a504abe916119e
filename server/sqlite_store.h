#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "server/save_store.h"

struct sqlite3;

namespace server {

// The store in one SQLite file (WAL, synchronous FULL). Writers in other processes on the same
// machine wait for each other through SQLite's locks.
class SqliteStore : public SaveStore {
 public:
  // Null with a message when the file cannot be opened or is not a store of ours.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool save(const SavedCopy& copy) override;
  std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const override;
  bool recordActivation(const Device& device) override;
  std::optional<Activation> activation(const std::string& phoneId) const override;

 private:
  SqliteStore(sqlite3* db, sqlite3* reader) : db_(db), reader_(reader) {}
  static std::optional<SavedCopy> read(sqlite3* db, const std::string& phoneId, bool& failed);

  mutable std::mutex mutex_;  // for db_
  sqlite3* db_;
  mutable std::mutex readerMutex_;
  sqlite3* reader_;
};

}  // namespace server
