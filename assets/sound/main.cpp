// sound_gen <output folder> [name filter]: synthesises every registered clip into the folder.
#include "registry.h"

#include "../common/generator_main.h"

namespace snd {
std::vector<Clip>& clips() {
  static std::vector<Clip> all;
  return all;
}
}  // namespace snd

int main(int argc, char** argv) {
  return runGenerator("sound_gen", "clips", argc, argv, snd::clips(),
                      [](const snd::Clip& c, const std::filesystem::path& root) {
                        return snd::writeWav(c.render(), root / c.path);
                      });
}
