// sound_gen <output folder> [name filter]: synthesises every registered clip into the folder.
#include <chrono>
#include <cstdio>
#include <string>

#include "registry.h"

namespace snd {
std::vector<Clip>& clips() {
  static std::vector<Clip> all;
  return all;
}
}  // namespace snd

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [name filter]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string filter = argc > 2 ? argv[2] : "";
  int failures = 0;
  int written = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const snd::Clip& c : snd::clips()) {
    if (!filter.empty() && c.path.find(filter) == std::string::npos) continue;
    if (snd::writeWav(c.render(), root / c.path)) {
      ++written;
    } else {
      ++failures;
    }
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("sound_gen: wrote %d clips to %s in %lld ms\n", written, root.string().c_str(),
              static_cast<long long>(ms));
  return failures == 0 ? 0 : 1;
}
