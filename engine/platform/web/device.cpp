// The device id in the browser: made once and kept in localStorage beside the saved progress.
#include "engine/platform/device.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/log.h"

namespace {

// The kept id (malloc'ed), or null when there is none or storage is refused.
EM_JS(char*, pelorinta_device_id_read, (), {
  let id = null;
  try {
    id = window.localStorage.getItem("pelorinta.device-id");
  } catch (e) {
  }
  if (id === null) return 0;
  const n = lengthBytesUTF8(id) + 1, p = _malloc(n);
  stringToUTF8(id, p, n);
  return p;
});

EM_JS(int, pelorinta_device_id_write, (const char* id), {
  try {
    window.localStorage.setItem("pelorinta.device-id", UTF8ToString(id));
    return 1;
  } catch (e) {
    return 0;
  }
});

bool wellFormed(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

namespace engine {

std::string deviceId() {
  static std::string id;
  if (!id.empty()) return id;
  if (char* kept = pelorinta_device_id_read()) {
    id = kept;
    std::free(kept);
    if (wellFormed(id)) return id;
    id.clear();
  }
  std::random_device entropy;  // the browser's crypto.getRandomValues
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
    id += part;
  }
  if (!pelorinta_device_id_write(id.c_str())) log::warning("device id not kept: the browser refuses storage");
  return id;
}

}  // namespace engine
