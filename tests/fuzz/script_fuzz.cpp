// Input scripts given with --script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto commands = app::parseScript(text, "fuzz.script", error)) {
    for (const auto& c : *commands) {
      if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.number)) __builtin_trap();
    }
  } else if (error.rfind("fuzz.script:", 0) != 0) {
    __builtin_trap();  // a refusal always names the file and line
  }
  return 0;
}
