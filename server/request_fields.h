#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/level_list.h"

namespace server {

enum class FieldKind {
  Count,       // whole number, no sign
  PhoneType,   // "android" or "iphone"
  PhoneId,     // 1 to 128 printable characters, no spaces
  Ratio,       // screen size in pixels: width "x" height
  DeviceName,  // up to 256 bytes, no control characters, may be empty
  LevelList,   // level list text
  Token,       // an id of the server's own, such as a board: as PhoneId
  BoardScore,  // whole number from 0 to what a board takes
  Text,        // up to 1000 bytes of anything, checked by what reads it
};

struct FieldRule {
  const char* name;
  FieldKind kind;
};

// The checked fields of one request (query or form), as the table asked for them.
class RequestFields {
 public:
  using Params = std::multimap<std::string, std::string>;

  // Adds the fields of a query or URL-encoded form ("a=1&b=2"), each one as often as it comes.
  static void parseForm(std::string_view form, Params& out);

  // Every field of `rules` must be present exactly once and of its kind; the first that is not
  // is named in `error`. Fields not asked for are ignored.
  static std::optional<RequestFields> read(const Params& params, std::span<const FieldRule> rules,
                                           std::string& error);

  const std::string& text(const std::string& name) const { return values_.at(name); }
  int count(const std::string& name) const { return *parseCount(text(name)); }
  LevelList list(const std::string& name) const { return *parseLevelList(text(name)); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace server
