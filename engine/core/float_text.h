#pragma once
#include <string>
#include <string_view>

namespace engine {

// Floats to and from text, independent of the locale. Parsing takes a whole decimal number as
// std::from_chars does ("1.5", "-2e3"; no sign "+", no spaces, no hexadecimal); writing gives the
// shortest digits that read back as the same float. The browser build's standard library has no
// floating-point to_chars/from_chars, so there the C library's "C" locale does the same work.
bool parseFloat(std::string_view text, float& out);
std::string shortestFloatText(float value);

}  // namespace engine
