#include "server/request_fields.h"

#include <algorithm>
#include <regex>

namespace server {
namespace {

bool printableWithoutSpace(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Bytes from 0x80 up are kept: device names are often not ASCII.
bool withoutControlCharacters(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

bool fits(FieldKind kind, const std::string& value) {
  switch (kind) {
    case FieldKind::Count:
      return parseCount(value).has_value();
    case FieldKind::PhoneType:
      return value == "android" || value == "iphone";
    case FieldKind::PhoneId:
      return !value.empty() && value.size() <= 128 && printableWithoutSpace(value);
    case FieldKind::Ratio: {
      static const std::regex ratio(R"(\d{1,5}x\d{1,5})");
      return std::regex_match(value, ratio);
    }
    case FieldKind::DeviceName:
      return value.size() <= 256 && withoutControlCharacters(value);
    case FieldKind::LevelList:
      return parseLevelList(value).has_value();
  }
  return false;
}

const char* expectation(FieldKind kind) {
  switch (kind) {
    case FieldKind::Count:
      return "a whole number from 0 to 2147483647";
    case FieldKind::PhoneType:
      return "android or iphone";
    case FieldKind::PhoneId:
      return "1 to 128 printable characters without spaces";
    case FieldKind::Ratio:
      return "width x height in pixels, e.g. 480x800";
    case FieldKind::DeviceName:
      return "up to 256 bytes without control characters";
    case FieldKind::LevelList:
      return "whole numbers joined by |";
  }
  return "";
}

}  // namespace

std::optional<RequestFields> RequestFields::read(const Params& params, std::span<const FieldRule> rules,
                                                 std::string& error) {
  RequestFields fields;
  for (const FieldRule& rule : rules) {
    const auto [first, last] = params.equal_range(rule.name);
    const auto n = std::distance(first, last);
    if (n != 1) {
      error = std::string(rule.name) + (n == 0 ? " is missing" : " is given more than once");
      return std::nullopt;
    }
    if (!fits(rule.kind, first->second)) {
      error = std::string(rule.name) + " must be " + expectation(rule.kind);
      return std::nullopt;
    }
    fields.values_.emplace(rule.name, first->second);
  }
  return fields;
}

}  // namespace server
