/*
 * Reads typed values out of a table keyed by name. A getter looks the key up through find() and
 * then tries the types it accepts. A missing key or another type gives the caller's fallback, or
 * an empty GameObject from getObject.
 */
#include "engine/core/params.h"

namespace engine {

const Value* ParamTable::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int64_t ParamTable::getInt(const std::string& key, int64_t fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (auto* i = std::get_if<int64_t>(v)) return *i;
  // The cast drops the fraction, so 2.9 reads as 2 and -2.9 as -2.
  if (auto* d = std::get_if<double>(v)) return static_cast<int64_t>(*d);
  // Only this getter takes a bool as a number; getReal gives its fallback for one.
  if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  return fallback;
}

double ParamTable::getReal(const std::string& key, double fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
  return fallback;
}

bool ParamTable::getBool(const std::string& key, bool fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(v)) return *b;
  // A stored real is not tested: even 1.0 gives the fallback.
  if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
  return fallback;
}

std::string ParamTable::getText(const std::string& key, const std::string& fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  return fallback;
}

GameObject ParamTable::getObject(const std::string& key) const {
  const Value* v = find(key);
  if (!v) return {};
  if (auto* o = std::get_if<GameObject>(v)) return *o;
  return {};
}

}  // namespace engine
