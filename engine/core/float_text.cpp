#include "engine/core/float_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <version>

namespace engine {

// Without floating-point from_chars and to_chars (libc++ before 17, the browser build's), the C
// library's conversions, held to what from_chars would read.
#ifndef __cpp_lib_to_chars

bool parseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  // strtof also reads spaces, "+", hexadecimal and "infinity"; from_chars reads none of them but "inf".
  const std::string s(text);
  const size_t digits = s[0] == '-' ? 1 : 0;
  if (digits >= s.size() || s.find_first_of(" \t\n\r\f\v+xX", digits) != std::string::npos) return false;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // strtof stops at the first character it cannot use, so "1.5a" ends early and is refused.
  if (end != s.c_str() + s.size()) return false;
  out = v;
  return true;
}

std::string shortestFloatText(float value) {
  char buf[32];
  // Nine significant digits identify every finite float, so 0.1f stops at one digit with "0.1" and
  // harder values go further. NaN never compares equal and simply keeps the last text.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

#else

bool parseFloat(std::string_view text, float& out) {
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string shortestFloatText(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

#endif

}  // namespace engine
