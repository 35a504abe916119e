#include "game/services/ServerReply.h"

#include <limits>

namespace game {

std::optional<ServerReply> ServerReply::Parse(std::string text) {
  std::optional<engine::Json> data = engine::Json::parse(text);
  if (!data || !data->isObject()) return std::nullopt;
  const engine::Json* state = data->get("state");
  if (!state || !state->isText()) return std::nullopt;
  return ServerReply(std::move(text), std::move(*data));
}

std::optional<int> ServerReply::IntOf(const engine::Json& data, const std::string& name) {
  const engine::Json* member = data.get(name);
  const int64_t* value = member ? member->asInt() : nullptr;
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

const std::string* ServerReply::TextOf(const engine::Json& data, const std::string& name) {
  const engine::Json* member = data.get(name);
  return member ? member->asText() : nullptr;
}

bool ServerReply::Fits(const Member& m) const {
  const std::string name(m.name);
  switch (m.kind) {
    case Kind::Integer: return IntOf(data_, name).has_value();
    case Kind::Text: return TextOf(data_, name) != nullptr;
    case Kind::TextOrNull: {
      const engine::Json* member = data_.get(name);
      return member && (member->isText() || member->isNull());
    }
  }
  return false;
}

bool ServerReply::Has(std::initializer_list<Member> members) const {
  for (const Member& m : members) {
    if (!Fits(m)) return false;
  }
  return true;
}

bool ServerReply::OptionalFits(std::initializer_list<Member> members) const {
  for (const Member& m : members) {
    if (text_.find(m.name) != std::string::npos && data_.get(std::string(m.name)) && !Fits(m)) return false;
  }
  return true;
}

int ServerReply::Int(const std::string& name) const { return IntOf(data_, name).value_or(0); }

}  // namespace game
