/*
 * Turns the command line into an Options, using CLI11 for the syntax and its own checks for what
 * spans several options or needs the game's level tables. CLI11 writes straight into the bound
 * variables while it parses; the range, level and combination checks follow, and the first that
 * fails prints one line to stderr and returns 2. The Options may be partly filled by then, so the
 * caller should use it only after nullopt.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>
#include <tuple>

#include "game/gameplay/TestMaps.h"
#include "game/levels/Levels.h"

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Pelorinta: chains of coloured balls roll towards the holes; clear runs of three."};
  cli.set_version_flag("--version", "pelorinta " PELORINTA_VERSION);
  cli.add_flag("--headless", out.headless, "no window: offscreen drawing, fixed-step clock, no sound");
  cli.add_flag("--no-render", out.noRender, "with --headless: draw nothing at all (fast runs)");
  // Parsed into a local, as are the seed and the window text, and copied to the Options only if
  // the option was given. That keeps "not given" apart from a given value equal to the default.
  // The locals are bound by reference and must live until the parse is done.
  long frames = 0;
  auto* framesOpt = cli.add_option("--frames", frames, "stop after N frames (at least 1)");
  cli.add_option("--script", out.script, "feed scripted input from FILE")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", out.screenshot, "write the last frame as PNG to FILE");
  cli.add_option("--dump-state", out.dumpState, "write the state dump (JSON) to FILE at the end");
  uint32_t seed = 0;
  auto* seedOpt = cli.add_option("--seed", seed, "seed the random generator (default 1 headless or with --script, else a fresh seed)");
  cli.add_option("--data-dir", out.dataDir, "folder for saved progress and the download cache");
  std::string window;
  cli.add_option("--window", window, "window size in pixels, WxH (default: the largest of 480x800's shape that fits the screen; 480x800 headless)");
  cli.add_flag("--fullscreen", out.fullscreen, "start full screen (F11 or Alt+Enter switches)");
  cli.add_flag("--debug", out.debug, "debug mode with its log lines");
  cli.add_flag("--no-effects", out.noEffects, "leave out the decorative sparks, blasts, star rings and trails");
  cli.add_option("--level", out.level, "start this level at once: a built-in test map (test, test2) or S-L");
  for (auto [name, target, what] : {std::tuple{"--server", &out.server, "game server for settings and saved copies"},
                                    std::tuple{"--text-host", &out.textHost, "host of the level texts"},
                                    std::tuple{"--image-host", &out.imageHost, "host of the pictures"}}) {
    // The three hosts share one rule. A transform may rewrite the value as well as refuse it, and
    // that is how the closing slash gets added.
    cli.add_option(name, *target, std::string(what) + ", an http or https URL")
        ->transform(CLI::Validator(
            [](std::string& url) {
              // rfind with position 0 tests only the start of the text, so it works as a
              // case-sensitive "starts with". A text that passes is not empty, which back() below
              // relies on.
              if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return std::string("not an http or https URL");
              if (url.back() != '/') url += '/';
              return std::string();
            },
            "URL"));
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "pelorinta: %s\nRun with --help for the options.\n", e.what());
    return 2;
  }
  // The option object tests true when it was given, so the default of 0 does not fail here.
  if (*framesOpt && frames < 1) {
    std::fprintf(stderr, "pelorinta: --frames: %ld is too few; it must be at least 1\n", frames);
    return 2;
  }
  if (*framesOpt) out.frames = frames;
  if (*seedOpt) out.seed = seed;
  if (!window.empty()) {
    std::smatch m;
    // At most five digits a side keeps std::stoi from overflowing. The pattern checks only the
    // shape: 8x800 fails here, while 12x800 passes and is refused by the range check below.
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "pelorinta: --window: '%s' is not WxH, e.g. 480x800\n", window.c_str());
      return 2;
    }
    out.windowGiven = true;
    out.windowW = std::stoi(m[1]);
    out.windowH = std::stoi(m[2]);
    if (out.windowW < 16 || out.windowH < 16 || out.windowW > 8192 || out.windowH > 8192) {
      std::fprintf(stderr, "pelorinta: --window: %s is out of range (16 to 8192 pixels a side)\n",
                   window.c_str());
      return 2;
    }
  }
  // A level is good if it is a test map or if Levels knows an id for it; a negative id means there
  // is none.
  if (!out.level.empty() && !game::FindTestMap(out.level) && game::Levels().GetLevelId(out.level) < 0) {
    std::string names;
    // Each name brings its own ", ", which is why the format has no space before "or": test and
    // test2 give "try test, test2, or 1-1 to 15-7".
    for (const std::string& n : game::TestMapNames()) names += n + ", ";
    std::fprintf(stderr, "pelorinta: --level: no level '%s' (try %sor 1-1 to 15-7)\n", out.level.c_str(),
                 names.c_str());
    return 2;
  }
  if (out.noRender && !out.headless) {
    std::fprintf(stderr, "pelorinta: --no-render needs --headless\n");
    return 2;
  }
  if (out.fullscreen && out.headless) {
    std::fprintf(stderr, "pelorinta: --fullscreen needs a window, not --headless\n");
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
