// Every reply of the game server and every settings text passes through the JSON reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto value = engine::Json::parse(text)) {
    // What is written must read back as the same value.
    auto again = engine::Json::parse(value->dump());
    if (!again || again->dump() != value->dump()) __builtin_trap();
  }
  return 0;
}
