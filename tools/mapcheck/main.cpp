// Checks every map's tracks against the layout rules and prints each violation.
// Usage: pelorinta-mapcheck [--lengths] [KEY...]   (all maps when no key is given)
#include <cstdio>
#include <string>
#include <vector>

#include "game/levels/maps/MapRecords.h"
#include "tools/mapcheck/MapRules.h"

int main(int argc, char** argv) {
  bool lengths = false;
  std::vector<std::string> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lengths") {
      lengths = true;
    } else {
      keys.push_back(arg);
    }
  }
  if (keys.empty()) keys = game::MapKeys();

  int failures = 0;
  for (const std::string& key : keys) {
    const auto record = game::MakeLevelData(key);
    if (!record) {
      std::printf("%s: no such map\n", key.c_str());
      ++failures;
      continue;
    }
    game::mapcheck::TrackSummary summary;
    const auto violations =
        game::mapcheck::CheckMap(key, *record, game::mapcheck::LargestStartShare(key), &summary);
    for (const auto& v : violations) std::printf("%s: %s\n", v.map.c_str(), v.what.c_str());
    failures += static_cast<int>(violations.size());
    if (lengths) {
      std::printf("%s waypoints:", key.c_str());
      for (int n : summary.waypoints) std::printf(" %d", n);
      std::printf("\n");
    }
  }
  if (failures) std::printf("%d violation(s)\n", failures);
  return failures ? 1 : 0;
}
