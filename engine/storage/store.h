#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Persistent integers and texts by key. Absent integers read as the fallback (0), absent texts
// as the fallback (empty). An integer and a text never share a key: writing one kind replaces
// the other.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(const std::string& key, int fallback = 0) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
};

// For tests and for runs that must not touch the disk.
std::unique_ptr<KeyValueStore> makeMemoryStore();

// SQLite file, every write committed at once (WAL journal). A file that cannot be opened or read
// as a store is renamed aside ("<name>.broken-<time>") and a fresh store is started; never null.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file);

// The store the game reads and writes (a memory store until one is installed).
KeyValueStore& prefs();
void setPrefs(std::unique_ptr<KeyValueStore> store);

}  // namespace engine
