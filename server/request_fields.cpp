/*
 * Splits query and form text into decoded name and value pairs and checks them against a table of
 * rules. parseForm() fills a multimap, so repeats survive until read() counts them; read() takes
 * the test and the error wording for each rule from checkOf(). Values are stored only once they
 * pass, which is why count() and list() can dereference their parse results for fields of the
 * matching kind.
 */
#include "server/request_fields.h"

#include <algorithm>
#include <regex>

#include <httplib.h>

#include "server/leaderboards.h"

namespace server {
namespace {

bool printableWithoutSpace(const std::string& s) {
  // Bytes from 0x80 up fail either way: as signed char they are negative, so not above a space,
  // and as unsigned they are not below 0x7f.
  return std::all_of(s.begin(), s.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Bytes from 0x80 up are kept: device names are often not ASCII.
bool withoutControlCharacters(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) {
    // Without the cast a signed char would turn 0xC3 negative, hence below 0x20, and refuse it.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// The test is a plain function pointer, so the lambdas in checkOf() cannot capture anything. The
// expectation ends the sentence that read() starts with the field name and "must be".
struct Check {
  bool (*fits)(const std::string&);
  const char* expectation;
};

Check checkOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Count:
      return {[](const std::string& v) { return parseCount(v).has_value(); }, "a whole number from 0 to 2147483647"};
    case FieldKind::PhoneType:
      return {[](const std::string& v) { return v == "android" || v == "iphone"; }, "android or iphone"};
    case FieldKind::PhoneId:
    case FieldKind::Token:
      return {[](const std::string& v) { return !v.empty() && v.size() <= 128 && printableWithoutSpace(v); },
              "1 to 128 printable characters without spaces"};
    case FieldKind::Ratio:
      return {[](const std::string& v) {
                // Static, so the pattern is compiled only once. regex_match() has to cover the
                // whole value: 480x800 fits, 480x800x2 does not.
                static const std::regex ratio(R"(\d{1,5}x\d{1,5})");
                return std::regex_match(v, ratio);
              },
              "width x height in pixels, e.g. 480x800"};
    case FieldKind::DeviceName:
      return {[](const std::string& v) { return v.size() <= 256 && withoutControlCharacters(v); },
              "up to 256 bytes without control characters"};
    case FieldKind::LevelList:
      return {[](const std::string& v) { return parseLevelList(v).has_value(); }, "whole numbers joined by |"};
    case FieldKind::BoardScore:
      // Stops the build when the limit changes, because the message below spells the number out.
      static_assert(kMostBoardScore == 779'999'922);
      return {[](const std::string& v) {
                const auto score = parseCount(v);
                return score && *score <= kMostBoardScore;
              },
              "a whole number from 0 to 779999922"};
    case FieldKind::Text:
      return {[](const std::string& v) { return v.size() <= 1000; }, "at most 1000 bytes"};
  }
  // Reached only with a value outside the enumeration, which then refuses whatever was sent.
  return {[](const std::string&) { return false; }, ""};
}

}  // namespace

void RequestFields::parseForm(std::string_view form, Params& out) {
  while (!form.empty()) {
    const size_t amp = form.find('&');
    const std::string_view pair = form.substr(0, amp);
    form = amp == std::string_view::npos ? std::string_view() : form.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    const std::string name(pair.substr(0, eq));
    const std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    // Decoding comes after splitting, so an escaped & or = stays inside its name or value:
    // "a=1%262&b" gives a the value "1&2" and b an empty one. The true turns + into a space.
    out.emplace(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
  }
}

std::optional<RequestFields> RequestFields::read(const Params& params, std::span<const FieldRule> rules,
                                                 std::string& error) {
  RequestFields fields;
  for (const FieldRule& rule : rules) {
    const auto [first, last] = params.equal_range(rule.name);
    const auto n = std::distance(first, last);
    // Rules are checked in table order and the first failure returns, so the order decides which
    // problem the client is told of.
    if (n != 1) {
      error = std::string(rule.name) + (n == 0 ? " is missing" : " is given more than once");
      return std::nullopt;
    }
    const Check check = checkOf(rule.kind);
    if (!check.fits(first->second)) {
      error = std::string(rule.name) + " must be " + check.expectation;
      return std::nullopt;
    }
    fields.values_.emplace(rule.name, first->second);
  }
  return fields;
}

}  // namespace server
