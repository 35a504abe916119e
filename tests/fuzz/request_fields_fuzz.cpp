// The fields of a request to the reference server: one "name=value" a line, every kind of field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/request_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  server::RequestFields::Params params;
  size_t start = 0;
  // Strictly less, so empty input gives no line and a final newline adds none.
  while (start < text.size()) {
    // A missing newline is npos; the min turns it into the end of the text.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    // Only the first '=' splits: "a=b=c" gives "a" and "b=c". Without one, eq is npos, so the
    // whole line is the name and the value is empty.
    params.emplace(std::string(line.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(line.substr(eq + 1)));
    start = end + 1;
  }
  static const server::FieldRule rules[] = {
      {"count", server::FieldKind::Count},       {"type", server::FieldKind::PhoneType},
      {"id", server::FieldKind::PhoneId},        {"ratio", server::FieldKind::Ratio},
      {"name", server::FieldKind::DeviceName},   {"list", server::FieldKind::LevelList},
  };
  std::string error;
  if (auto fields = server::RequestFields::read(params, rules, error)) {
    fields->count("count");
    const auto list = fields->list("list");
    // Compares the parsed lists, not the texts: the input may be spelled differently from what
    // joinLevelList() writes, but the levels must come back equal.
    if (server::parseLevelList(server::joinLevelList(list)) != list) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
