/*
 * Gives this installation a random identifier, made once and read back from the data folder
 * afterwards.
 */
#include "engine/platform/device.h"

#include <cstdio>
#include <random>

#include "engine/platform/files.h"

namespace engine {

std::string deviceId() {
  const auto file = files::dataDir() / "device-id";
  if (auto kept = files::readFile(file); kept && kept->size() == 32) return *kept;
  std::random_device entropy;
  std::string id;
  // Four draws of eight zero-padded hex digits give the 32 characters checked above; the ninth
  // place in part is for the NUL.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
    id += part;
  }
  files::writeFileAtomic(file, id);
  return id;
}

}  // namespace engine
