#pragma once
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/save_store.h"

struct sqlite3;

namespace server {

// The store in one SQLite file (WAL, synchronous FULL). Writers in other processes on the same
// machine wait for each other through SQLite's locks. Saves arriving while another group's
// commit is being written go together into the next transaction, so a burst of saves costs one
// disk sync per group instead of one each.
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
  bool write(const Work& work) override;
  bool read(const Work& work) const override;

 private:
  // A save waiting for its group's commit.
  struct Pending {
    const SavedCopy* copy;
    bool done = false;
    bool kept = false;
  };

  // Connections that only read, each lent to one caller at a time, in turn.
  class Readers {
   public:
    ~Readers();
    void add(sqlite3* reader) { idle_.push_back(reader); }
    // One connection for as long as it lives.
    class Lease {
     public:
      explicit Lease(Readers& readers) : readers_(readers), db_(readers.take()) {}
      ~Lease() { readers_.giveBack(db_); }
      Lease(const Lease&) = delete;
      Lease& operator=(const Lease&) = delete;
      sqlite3* get() const { return db_; }

     private:
      Readers& readers_;
      sqlite3* db_;
    };

   private:
    sqlite3* take();
    void giveBack(sqlite3* reader);
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<sqlite3*> idle_;
  };

  explicit SqliteStore(sqlite3* db) : db_(db) {}
  static std::optional<SavedCopy> read(sqlite3* db, const std::string& phoneId, bool& failed);
  // Writes the group in one transaction, in arrival order, setting each member's `kept`.
  void commitGroup(const std::vector<Pending*>& group);
  bool merge(const SavedCopy& copy, bool& unreadable);

  std::mutex queueMutex_;  // for queue_ and committing_
  std::condition_variable groupDone_;
  std::vector<Pending*> queue_;  // in arrival order
  bool committing_ = false;
  mutable std::mutex mutex_;  // for db_
  sqlite3* db_;
  mutable Readers readers_;
};

}  // namespace server
