// Checks every map's tracks against the layout rules and prints each violation.
#include <cstdio>
#include <string>
#include <vector>

#include "game/maps/MapRecords.h"
#include "tools/mapcheck/MapRules.h"

namespace {

constexpr const char* kUsage =
    "Usage: pelorinta-mapcheck [--lengths] [KEY...]\n"
    "Checks the maps named by KEY (every map when none is given) against the layout rules and\n"
    "prints each violation with map, path and point or waypoint.\n"
    "  --lengths  also print the number of waypoints of each path\n"
    "  --help     print this text\n"
    "Exit status: 0 when every map passes, 1 otherwise.\n";

}  // namespace

int main(int argc, char** argv) {
  bool lengths = false;
  std::vector<std::string> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--lengths") {
      lengths = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "pelorinta-mapcheck: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else {
      // A lone "-" also lands here and is looked up as a map key.
      keys.push_back(arg);
    }
  }
  // Filled in after parsing, so --lengths on its own still covers every map.
  if (keys.empty()) keys = game::MapKeys();

  int failures = 0;
  for (const std::string& key : keys) {
    // An unknown key counts as one failure, and the remaining keys are still checked.
    const auto record = game::MakeLevelData(key);
    if (!record) {
      std::printf("%s: no such map\n", key.c_str());
      ++failures;
      continue;
    }
    // Made anew for each key, because CheckMap appends to it.
    game::mapcheck::TrackSummary summary;
    const auto violations =
        game::mapcheck::CheckMap(key, *record, game::mapcheck::LargestStartShare(key), &summary);
    for (const auto& v : violations) std::printf("%s: %s\n", v.map.c_str(), v.what.c_str());
    // Counts findings, not maps: three on one map plus one unknown key give 4.
    failures += static_cast<int>(violations.size());
    if (lengths) {
      std::printf("%s waypoints:", key.c_str());
      // A path with fewer than two points adds no number, so the position in this list can differ
      // from the path's index.
      for (int n : summary.waypoints) std::printf(" %d", n);
      std::printf("\n");
    }
  }
  if (failures) {
    std::printf("%d violation(s)\n", failures);
  } else {
    std::printf("%zu map(s) checked, all pass\n", keys.size());
  }
  // The count is reduced to 0 or 1 because an exit status keeps only its low 8 bits: 256 failures
  // would otherwise look like success.
  return failures ? 1 : 0;
}
