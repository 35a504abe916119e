#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/game_object.h"

namespace engine {

using Value = std::variant<std::monostate, int64_t, double, bool, std::string, GameObject>;

// A shared, mutable table of named values handed to pages, windows, timers and callbacks.
class ParamTable {
 public:
  ParamTable() = default;
  ParamTable(std::initializer_list<std::pair<const std::string, Value>> init) : values_(init) {}

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void set(const std::string& key, Value v) { values_[key] = std::move(v); }
  void set(const std::string& key, int v) { values_[key] = int64_t{v}; }
  void set(const std::string& key, const char* v) { values_[key] = std::string(v); }
  void set(const std::string& key, float v) { values_[key] = double{v}; }
  void set(const std::string& key, double v) { values_[key] = v; }
  void set(const std::string& key, bool v) { values_[key] = v; }
  void remove(const std::string& key) { values_.erase(key); }
  const Value* find(const std::string& key) const;
  size_t size() const { return values_.size(); }
  const std::map<std::string, Value>& values() const { return values_; }

  // Typed reads; integers and reals convert into each other, anything else gives the fallback.
  int64_t getInt(const std::string& key, int64_t fallback = 0) const;
  double getReal(const std::string& key, double fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::string getText(const std::string& key, const std::string& fallback = {}) const;
  GameObject getObject(const std::string& key) const;

 private:
  std::map<std::string, Value> values_;
};

// None is a null pointer; a table is shared by everyone who holds it.
using Params = std::shared_ptr<ParamTable>;

inline Params makeParams(std::initializer_list<std::pair<const std::string, Value>> init = {}) {
  return std::make_shared<ParamTable>(init);
}

}  // namespace engine
