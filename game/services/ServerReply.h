#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json.h"

namespace game {

// One server reply, checked before anything of it is applied.
class ServerReply {
 public:
  enum class Kind { Integer, Text, TextOrNull };
  struct Member {
    std::string_view name;
    Kind kind;
  };

  // nullopt unless the text is a JSON object whose "state" is a text.
  static std::optional<ServerReply> Parse(std::string text);

  const std::string& text() const { return text_; }
  const engine::Json& data() const { return data_; }
  const std::string& state() const { return *data_.get("state")->asText(); }
  // True when every member is there with its kind; integers must fit an int.
  bool Has(std::initializer_list<Member> members) const;
  // True when an optional member is either absent or of its kind. The game looks for an
  // optional member in the raw reply first, so a name inside another text counts as absent.
  bool OptionalFits(std::initializer_list<Member> members) const;
  int Int(const std::string& name) const;

  // Reads for SaveKeyValue: nullopt when the member is missing or of another kind.
  static std::optional<int> IntOf(const engine::Json& data, const std::string& name);
  static const std::string* TextOf(const engine::Json& data, const std::string& name);

 private:
  ServerReply(std::string text, engine::Json data) : text_(std::move(text)), data_(std::move(data)) {}
  bool Fits(const Member& m) const;
  std::string text_;
  engine::Json data_;
};

}  // namespace game
