#pragma once
#include <optional>
#include <string>

#include "engine/data/json.h"

namespace game {

// One server reply. Only its frame is checked as a whole (a JSON object whose "state" is a
// text); every member is read on its own, so a member that is missing, of another kind or too
// large for the game costs only itself.
class ServerReply {
 public:
  // nullopt unless the text is a JSON object whose "state" is a text.
  static std::optional<ServerReply> Parse(std::string text);

  const std::string& text() const { return text_; }
  const engine::Json& data() const { return data_; }
  const std::string& state() const { return *data_.get("state")->asText(); }

  // Reads of one member: nullopt (or none) when it is missing or of another kind.
  // An integer must be a JSON integer that fits an int.
  static std::optional<int> IntOf(const engine::Json& data, const std::string& name);
  static const std::string* TextOf(const engine::Json& data, const std::string& name);
  // A decimal: a text holding a decimal integer (0 when it holds anything else), or a JSON
  // integer that fits an int, as peers that send numbers do.
  static std::optional<int> DecimalOf(const engine::Json& data, const std::string& name);
  std::optional<int> Int(const std::string& name) const { return IntOf(data_, name); }

 private:
  ServerReply(std::string text, engine::Json data) : text_(std::move(text)), data_(std::move(data)) {}
  std::string text_;
  engine::Json data_;
};

}  // namespace game
