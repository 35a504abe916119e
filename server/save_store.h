#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/level_list.h"

struct sqlite3;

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

// The saved copies and device registrations, in one SQLite file. Every change is committed
// before its reply goes out. Safe to use from the server's worker threads.
class SaveStore {
 public:
  // Null with a message when the file cannot be opened or is not a store of ours.
  static std::unique_ptr<SaveStore> open(const std::filesystem::path& file, std::string& error);
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // Keeps `copy` for its phone, merged with what is kept already: stars, level scores and the
  // high score keep the higher value, gems and the device details the new one. False when the
  // database failed; nothing is then changed.
  bool save(const SavedCopy& copy);
  // The copy kept for the phone; nullopt when there is none. `failed` tells a database error
  // from a phone never seen.
  std::optional<SavedCopy> restore(const std::string& phoneId, bool& failed) const;

  bool recordActivation(const Device& device);
  std::optional<Activation> activation(const std::string& phoneId) const;

 private:
  explicit SaveStore(sqlite3* db) : db_(db) {}
  std::optional<SavedCopy> read(const std::string& phoneId, bool& failed) const;

  mutable std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace server
