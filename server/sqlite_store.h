#pragma once
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The store in one SQLite file (WAL, synchronous FULL). Writers in other processes on the same
// machine wait for each other through SQLite's locks. Saves arriving while another group's
// commit is being written go together into the next transaction, so a burst of saves costs one
// disk sync per group instead of one each. A file deleted or replaced under the server is
// noticed: what the server writes then cannot last, so every call fails until a restart.
class SqliteStore : public SaveStore {
 public:
  // Null with a message when the file cannot be opened or is not a store of ours. `limit`: how
  // long a call waits for another process's lock on the file.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, std::chrono::milliseconds limit,
                                           std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool save(const SavedCopy& copy) override;
  std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const override;
  bool recordActivation(const Device& device) override;
  std::optional<Activation> activation(const std::string& phoneId) const override;
  bool answers() const override;
  void interrupt(Deadline by) override { stop_.stopBy(by); }
  bool write(const Work& work) override;
  bool read(const Work& work) const override;

 private:
  // A save waiting for its group's commit.
  struct Pending {
    const SavedCopy* copy;
    bool done = false;
    bool kept = false;
  };

  // The file at the path, as it was when opened.
  struct FileId {
    dev_t device;
    ino_t inode;
  };

  // Statements of the tables beside the saves, kept prepared on their connection: the
  // leaderboard's run thousands of times a second. By their text, which is always our own.
  using KeptStatements = std::unordered_map<std::string, sqlite3_stmt*>;
  static void finalize(KeptStatements& kept);

  struct Reader {
    sqlite3* db;
    KeptStatements kept;
  };

  // Connections that only read, each lent to one caller at a time, in turn.
  class Readers {
   public:
    Readers(std::filesystem::path file, SqliteStore* owner) : file_(std::move(file)), owner_(owner) {}
    ~Readers();
    // One connection for as long as it lives.
    class Lease {
     public:
      explicit Lease(Readers& readers) : readers_(readers), reader_(readers.take()) {}
      ~Lease() { readers_.giveBack(reader_); }
      Lease(const Lease&) = delete;
      Lease& operator=(const Lease&) = delete;
      Reader& get() const { return *reader_; }

     private:
      Readers& readers_;
      Reader* reader_;
    };

   private:
    Reader* take();
    void giveBack(Reader* reader);

    const std::filesystem::path file_;
    SqliteStore* const owner_;  // whose busy handler the connections use
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Reader>> all_;
    std::vector<Reader*> idle_;
  };

  SqliteStore(std::filesystem::path file, FileId id, std::chrono::milliseconds limit, sqlite3* db)
      : file_(std::move(file)), id_(id), limit_(limit), db_(db), readers_(file_, this) {}
  // False once the path names another file or none (says so in the log, once).
  bool stillOpen() const;
  // SQLite's busy handler: waits for a lock up to the limit, less once the server stops.
  static int waitForLock(void* store, int attempts);
  static std::optional<SavedCopy> read(sqlite3* db, const std::string& phoneId, bool& failed);
  // Writes the group in one transaction, in arrival order, setting each member's `kept`.
  void commitGroup(const std::vector<Pending*>& group);
  bool merge(const SavedCopy& copy, bool& unreadable);

  const std::filesystem::path file_;
  const FileId id_;
  const std::chrono::milliseconds limit_;
  StopSignal stop_;
  mutable std::atomic<bool> lost_ = false;
  std::mutex queueMutex_;  // for queue_ and committing_
  std::condition_variable groupDone_;
  std::vector<Pending*> queue_;  // in arrival order
  bool committing_ = false;
  mutable std::mutex mutex_;  // for db_ and writerKept_
  sqlite3* db_;
  KeptStatements writerKept_;
  mutable Readers readers_;
};

}  // namespace server
