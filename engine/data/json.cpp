/*
 * Converts between Json and the nlohmann type, which does the actual reading and writing of text.
 * dump() goes through toLib and parse() through fromLib, both of which copy the whole tree
 * recursively. Text that is malformed or nested too deeply gives nullopt from parse() instead of
 * an exception.
 */
#include "engine/data/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

nlohmann::json toLib(const Json& j) {
  if (auto* b = j.asBool()) return *b;
  if (auto* i = j.asInt()) return *i;
  // JSON has no form for NaN or infinity, so they are written as null and do not read back as
  // numbers.
  if (auto* d = j.asReal()) return std::isfinite(*d) ? nlohmann::json(*d) : nlohmann::json(nullptr);
  if (auto* s = j.asText()) return *s;
  if (auto* a = j.asArray()) {
    nlohmann::json out = nlohmann::json::array();
    for (const Json& e : *a) out.push_back(toLib(e));
    return out;
  }
  if (auto* o = j.asObject()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : *o) out[k] = toLib(v);
    return out;
  }
  return nullptr;
}

Json fromLib(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return Json(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Json(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: return Json(static_cast<int64_t>(j.get<uint64_t>()));
    case nlohmann::json::value_t::number_float: return Json(j.get<double>());
    case nlohmann::json::value_t::string: return Json(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Json out = Json::array();
      for (const auto& e : j) out.push_back(fromLib(e));
      return out;
    }
    case nlohmann::json::value_t::object: {
      Json out = Json::object();
      for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = fromLib(it.value());
      return out;
    }
    // A JSON null ends up here.
    default: return Json();
  }
}

// Whether arrays and objects nest at most `limit` deep, counting brackets outside texts. For
// valid JSON that is its depth; anything else the parser refuses anyway.
bool nestsWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inText = false, escaped = false;
  for (char c : text) {
    if (inText) {
      // The character after a backslash is passed over, so an escaped quote does not end the text
      // and a bracket after it is still not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

// Goes through the shortest decimal that gives the same float, so 0.1f is stored as 0.1 and not as
// 0.10000000149011612.
Json::Json(float f) {
  if (!std::isfinite(f)) {
    v_ = static_cast<double>(f);
    return;
  }
  char buf[32];
  // to_chars writes no terminator, and strtod needs one; the last byte of the buffer is kept for
  // it.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f + 0.0f);  // + 0 folds -0 into 0
  *end = '\0';
  v_ = ec == std::errc() ? std::strtod(buf, nullptr) : static_cast<double>(f);
}

const Json* Json::get(const std::string& key) const {
  const Object* o = asObject();
  if (!o) return nullptr;
  auto it = o->find(key);
  return it == o->end() ? nullptr : &it->second;
}

// Writing through a key turns any other kind of value into an object and drops what it held. A
// missing key is added, so use get() to look without changing anything.
Json& Json::operator[](const std::string& key) {
  if (!isObject()) v_ = Object{};
  return std::get<Object>(v_)[key];
}

void Json::push_back(Json value) {
  // As with the key operator, a value that is not an array is replaced by an empty one first.
  if (!isArray()) v_ = Array{};
  std::get<Array>(v_).push_back(std::move(value));
}

std::string Json::dump(int indent) const {
  // The replace handler swaps invalid UTF-8 for the replacement character, where the default would
  // throw.
  return toLib(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Json> Json::parse(std::string_view text) {
  // Checked first: the conversion below and the value's own destruction recurse once per level.
  if (!nestsWithin(text, kMaxDepth)) return std::nullopt;
  // The last argument turns exceptions off; a syntax error then shows as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return fromLib(j);
}

}  // namespace engine
