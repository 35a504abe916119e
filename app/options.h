#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool noRender = false;
  std::optional<long> frames;
  std::string script;
  std::string screenshot;
  std::string dumpState;
  std::optional<uint32_t> seed;
  std::string dataDir;
  int windowW = 480;
  int windowH = 800;
  bool windowGiven = false;  // --window: otherwise a window fits the display at that shape
  bool debug = false;
  bool fullscreen = false;
  bool noEffects = false;
  std::string level;  // empty: start at the title menu only
  // Game server, text host and image host, each an http(s) address ending with "/".
  std::string server;
  std::string textHost;
  std::string imageHost;
};

// Parses the command line. Returns the exit status to stop with (0 after --help or --version, 2 with a
// message on stderr for a bad option), or nullopt to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
