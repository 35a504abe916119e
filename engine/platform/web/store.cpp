#include "engine/platform/web/store.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace {

// 1 with *out set (malloc'ed UTF-8) when the key holds a value, 0 when it holds none, -1 when
// the browser refuses the storage (*out then holds the reason).
EM_JS(int, pelorinta_store_read, (const char* key, char** out), {
  let text;
  try {
    // Reaching localStorage can itself throw, not just getItem, so both sit inside the try.
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    text = String(e && e.message || e);
    const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    // HEAPU32 is indexed in 4-byte units: address 1024 is element 256.
    HEAPU32[out >> 2] = p;
    return -1;
  }
  if (text === null) return 0;
  const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
  stringToUTF8(text, p, n);
  HEAPU32[out >> 2] = p;
  return 1;
});

// Null when written, else the reason (malloc'ed).
EM_JS(char*, pelorinta_store_write, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    const text = String(e && e.name || e) + ": " + String(e && e.message || "");
    const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  }
});

// Counts the `storage` events for the key: another tab of this origin has written it.
EM_JS(void, pelorinta_store_listen, (const char* key), {
  const name = UTF8ToString(key);
  Module.pelorintaStoreHeard = 0;
  window.addEventListener('storage', (e) => {
    if (e.storageArea === window.localStorage && (e.key === name || e.key === null)) ++Module.pelorintaStoreHeard;
  });
});

EM_JS(int, pelorinta_store_heard, (), { return Module.pelorintaStoreHeard | 0; });

// Takes ownership of p; null becomes an empty string, so it may be called when nothing was read.
std::string take(char* p) {
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

}  // namespace

namespace engine::web {
namespace {

using nlohmann::json;

class BrowserStore final : public KeyValueStore {
 public:
  BrowserStore() {
    pelorinta_store_listen(kStoreKey);
    load();
  }

  int getInt(const std::string& key, int fallback) const override {
    refresh();
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
  }
  void setInt(const std::string& key, int value) override {
    refresh();
    values_[key] = value;
    persist();
  }
  std::string getString(const std::string& key, const std::string& fallback) const override {
    refresh();
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
  }
  void setString(const std::string& key, const std::string& value) override {
    refresh();
    values_[key] = value;
    persist();
  }
  bool hasKey(const std::string& key) const override {
    refresh();
    return values_.contains(key);
  }
  void deleteKey(const std::string& key) override {
    refresh();
    if (values_.erase(key)) persist();
  }
  void deleteAll() override {
    values_ = json::object();
    persist();
  }

  // localStorage is synchronous and one tab runs one task at a time: what the transaction reads
  // is what the other tabs' writes heard so far left, and it is written back once, whole. Two
  // tabs writing in the same moment can still cross; the `storage` event tells each of the
  // other's write, so a change that only raises values is merged again and converges.
  void transaction(const std::function<void()>& change) override {
    if (depth_ > 0) return change();
    refresh();
    struct Scope {
      BrowserStore& store;
      ~Scope() {
        store.depth_ = 0;
        if (store.dirty_) store.persist();
      }
    } scope{*this};
    depth_ = 1;
    change();
  }

  uint64_t outsideChanges() override {
    refresh();
    return static_cast<uint64_t>(heard_);
  }

 private:
  // Only integers that fit and texts: anything else was not written by this store.
  static bool readable(const json& kept) {
    for (const auto& [key, value] : kept.items()) {
      if (value.is_string()) continue;
      if (!value.is_number_integer()) return false;
      const auto v = value.get<long long>();
      // One unfit value rejects the whole store: 2147483648 is one above the int maximum.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    }
    return true;
  }

  // What localStorage holds now, as another tab may have left it.
  void refresh() const {
    const int heard = pelorinta_store_heard();
    if (heard == heard_) return;
    heard_ = heard;
    const_cast<BrowserStore*>(this)->load();
  }

  void load() {
    char* raw = nullptr;
    const int found = pelorinta_store_read(kStoreKey, &raw);
    std::string text = take(raw);
    if (found < 0) {
      refuse(text);
      return;
    }
    if (found == 0) {
      values_ = json::object();
      return;
    }
    json kept = json::parse(text, nullptr, false);
    if (kept.is_object() && readable(kept)) {
      values_ = std::move(kept);
      return;
    }
    // Kept for recovery, never silently reset.
    const std::string aside = std::string(kStoreKey) + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (char* why = pelorinta_store_write(aside.c_str(), text.c_str())) {
      log::error("store: saved progress in " + std::string(kStoreKey) + " cannot be read and could not be set aside (" +
                 take(why) + "); it is left as it is and nothing will be saved");
      refused_ = true;
      return;
    }
    log::error("store: saved progress in " + std::string(kStoreKey) + " cannot be read; it was moved to " + aside +
               " and a fresh store started");
    values_ = json::object();
    persist();
  }

  void refuse(const std::string& why) {
    if (refused_) return;
    refused_ = true;
    log::error("store: the browser refuses to keep saved progress (" + why +
               "); the game plays on, but progress lasts only while this page is open");
  }

  // Inside a transaction the write waits for its end.
  void persist() {
    if (depth_ > 0) {
      dirty_ = true;
      return;
    }
    dirty_ = false;
    if (refused_) return;
    // Texts from the game may hold any bytes; invalid UTF-8 is replaced rather than refused.
    const std::string text = values_.dump(-1, ' ', false, json::error_handler_t::replace);
    if (char* why = pelorinta_store_write(kStoreKey, text.c_str())) refuse(take(why));
  }

  json values_ = json::object();
  bool refused_ = false;
  int depth_ = 0;  // 1 inside a transaction
  bool dirty_ = false;
  mutable int heard_ = 0;
};

}  // namespace

std::unique_ptr<KeyValueStore> openBrowserStore() { return std::make_unique<BrowserStore>(); }

}  // namespace engine::web
