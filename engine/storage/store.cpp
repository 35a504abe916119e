/*
 * Keeps integers and texts in one process-wide store, held in memory until another is installed.
 * prefs() hands out the current store from a single function-local slot, and setPrefs() replaces
 * what that slot owns. One variant per key holds either kind, so writing one kind drops the other.
 */
#include "engine/storage/store.h"

#include <map>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {
namespace {

class MemoryStore final : public KeyValueStore {
 public:
  int getInt(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    // A key holding the other kind reads as absent, without conversion: after setString("a", "5"),
    // getInt("a", 7) gives 7.
    return v ? *v : fallback;
  }
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  std::string getString(const std::string& key, const std::string& fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
  }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void deleteKey(const std::string& key) override { values_.erase(key); }
  void deleteAll() override { values_.clear(); }

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

std::unique_ptr<KeyValueStore>& prefsSlot() {
  static std::unique_ptr<KeyValueStore> slot = makeMemoryStore();
  return slot;
}

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

KeyValueStore& prefs() { return *prefsSlot(); }

void setPrefs(std::unique_ptr<KeyValueStore> store) {
  // The previous store is destroyed here, so references taken earlier from prefs() dangle. Null
  // installs an empty memory store, which keeps the slot dereferenceable.
  prefsSlot() = store ? std::move(store) : makeMemoryStore();
}

}  // namespace engine
