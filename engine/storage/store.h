#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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

  // Runs `change` as one transaction: what it reads is what the store holds now, another
  // process's or tab's writes included, and what it writes lands together or not at all, also
  // when the process dies half-way. One begun inside another is part of the outer one.
  virtual void transaction(const std::function<void()>& change) { change(); }
  // A count that moves when another process or tab has changed the store; this store's own
  // writes leave it as it is.
  virtual uint64_t outsideChanges() { return 0; }
};

// For tests and for runs that must not touch the disk.
std::unique_ptr<KeyValueStore> makeMemoryStore();

// The store the game reads and writes (a memory store until one is installed).
KeyValueStore& prefs();
void setPrefs(std::unique_ptr<KeyValueStore> store);

}  // namespace engine
