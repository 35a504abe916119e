/*
 * Turns a reply text into a ServerReply and reads members by JSON kind, reporting a mismatch as an
 * absent value instead of throwing.
 */
#include "game/services/ServerReply.h"

#include <limits>

#include "game/services/LevelListText.h"

namespace game {

std::optional<ServerReply> ServerReply::Parse(std::string text) {
  std::optional<engine::Json> data = engine::Json::parse(text);
  if (!data || !data->isObject()) return std::nullopt;
  const engine::Json* state = data->get("state");
  // state() dereferences this member without a test, so no reply may be built before this check
  // passes.
  if (!state || !state->isText()) return std::nullopt;
  return ServerReply(std::move(text), std::move(*data));
}

std::optional<int> ServerReply::IntOf(const engine::Json& data, const std::string& name) {
  const engine::Json* member = data.get(name);
  const int64_t* value = member ? member->asInt() : nullptr;
  // The range is tested before narrowing: 2147483648 gives nullopt instead of wrapping.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

const std::string* ServerReply::TextOf(const engine::Json& data, const std::string& name) {
  const engine::Json* member = data.get(name);
  return member ? member->asText() : nullptr;
}

std::optional<int> ServerReply::DecimalOf(const engine::Json& data, const std::string& name) {
  // Any text settles the result here: "abc" gives 0, not nullopt.
  if (const std::string* text = TextOf(data, name)) return DecimalOrZero(*text);
  return IntOf(data, name);
}

}  // namespace game
