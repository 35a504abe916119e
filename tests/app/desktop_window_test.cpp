// The game in a real window on a 1366 x 768 X display (Xvfb), with a window manager and
// without one, drawn in software and through GL: the window fits the display, follows resizes
// without stretching, and F11 covers the display and comes back. Skipped, saying why, where Xvfb
// or its tools are missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <thread>

#include "tests/scenario/scenario_fixture.h"

namespace {

std::string output(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

bool have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowCase {
  bool manager;  // a window manager runs
  bool gl;       // drawn through GL (Mesa's rasteriser here) rather than SDL's software renderer
  const char* name;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class DesktopWindow : public scenario::ScenarioRun, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void TearDown() override {
    for (const char* pid : {"game.pid", "wm.pid", "xvfb.pid"}) {
      if (auto text = engine::files::readFile(dir / pid)) std::system(("kill " + *text + " 2>/dev/null").c_str());
    }
    ScenarioRun::TearDown();
  }

  // Runs `cmd` in the background with the display set, its process id kept in `pidFile`. The test
  // suite's own runs draw offscreen (SDL_VIDEODRIVER=dummy); this one needs the X11 driver.
  void background(const std::string& cmd, const std::string& pidFile) {
    std::system(("cd '" + dir.string() + "' && (DISPLAY=" + display + " SDL_VIDEODRIVER=x11 " + cmd + " & echo $! > " +
                 pidFile + ")")
                    .c_str());
  }
  bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  }
  bool startDisplay() {
    std::system(("cd '" + dir.string() +
                 "' && (Xvfb -displayfd 1 -screen 0 1366x768x24 -nolisten tcp > display.txt 2> xvfb.log & echo $! > xvfb.pid)")
                    .c_str());
    if (!waitFor([&] { return !engine::files::readFile(dir / "display.txt").value_or("").empty(); }, 10)) return false;
    std::string n = engine::files::readFile(dir / "display.txt").value_or("");
    n.erase(n.find_last_not_of("\n ") + 1);
    display = ":" + n;
    return true;
  }
  bool startWindowManager() {
    background("openbox > wm.log 2>&1", "wm.pid");
    return waitFor([&] { return x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }, 10);
  }
  std::string x(const std::string& cmd) { return output("DISPLAY=" + display + " " + cmd + " 2>/dev/null"); }
  Geometry geometry() {
    const std::string info = x("xwininfo -id " + window);
    auto number = [&](const char* label) {
      std::smatch m;
      return std::regex_search(info, m, std::regex(std::string(label) + R"(:\s+(-?\d+))")) ? std::stoi(m[1]) : -1;
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
  }
  // The window manager's frame above the window (its title bar), 0 without one.
  int frameTop() {
    std::smatch m;
    const std::string extents = x("xprop -id " + window + " _NET_FRAME_EXTENTS");
    return std::regex_search(extents, m, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))")) ? std::stoi(m[3]) : 0;
  }
  scenario::Dump dumpWhenWritten(const std::string& name) {
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(dir / name); }, 20)) << name << " never came; " << err();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // written whole
    return json(name);
  }
  // The drawing follows the window and is never stretched: balls stay round.
  void expectDrawnAt(const scenario::Dump& dump, Geometry g, const std::string& when) {
    const scenario::Dump screen = dump.get("screen");
    EXPECT_EQ(*screen.get("w").asInt(), g.w) << when;
    EXPECT_EQ(*screen.get("h").asInt(), g.h) << when;
    // Within the whole-pixel rounding of the drawn area.
    EXPECT_NEAR(*screen.get("pixelsPerUnitX").asReal() / *screen.get("pixelsPerUnitY").asReal(), 1, 0.005) << when;
  }

  std::string display;
  std::string window;
};

TEST_P(DesktopWindow, FitsTheDisplayFollowsResizesAndGoesFullScreenAndBack) {
  const bool manager = GetParam().manager;
  for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xprop"}) {
    if (!have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/bootstrap installs it)";
  }
  if (manager && !have("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/bootstrap installs it)";
  if (!startDisplay()) GTEST_SKIP() << "no X display could be started: " << engine::files::readFile(dir / "xvfb.log").value_or("");
  ASSERT_TRUE(!manager || startWindowManager()) << "the window manager did not come up";

  // Each step waits long enough for the test to act on the window between two dumps.
  std::ofstream(dir / "steps.script") << "wait 1.5\ndump 1.json\nwait 2.5\ndump 2.json\nwait 2.5\ndump 3.json\n"
                                         "wait 2.5\ndump 4.json\nscreenshot full.png\nwait 2.5\ndump 5.json\nwait 3\nquit\n";
  // On the test's X display, whatever video driver the suite's environment names.
  // Xvfb renders nothing directly, so the window draws in software unless GL is asked for.
  const std::string renderer = GetParam().gl ? "SDL_RENDER_DRIVER=opengl " : "";
  background("SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + renderer + "'" + std::string(PELORINTA_EXE) +
                 "' --data-dir data --script steps.script 2> err.txt",
             "game.pid");
  scenario::Dump dump = dumpWhenWritten("1.json");
  window = x("xdotool search --name '^Pelorinta$'");
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty()) << "no window named Pelorinta";

  // The largest window of the design's shape whose frame fits the screen.
  const Geometry start = geometry();
  EXPECT_EQ(start.w * 5, start.h * 3) << start.w << "x" << start.h;
  EXPECT_GE(start.h, 680);
  EXPECT_GE(start.x, 0);
  EXPECT_GE(start.y - frameTop(), 0) << "the title bar is on the screen";
  EXPECT_LE(start.x + start.w, 1366);
  EXPECT_LE(start.y + start.h, 768) << "the bottom row of buttons is on the screen";
  expectDrawnAt(dump, start, "at start");

  const struct {
    int w, h;
    const char* file;
  } resizes[] = {{600, 1000, "2.json"}, {1200, 700, "3.json"}};
  for (const auto& r : resizes) {
    x("xdotool windowsize " + window + " " + std::to_string(r.w) + " " + std::to_string(r.h));
    dump = dumpWhenWritten(r.file);
    const Geometry g = geometry();
    EXPECT_EQ(g.w, r.w);
    EXPECT_EQ(g.h, r.h);
    expectDrawnAt(dump, g, std::to_string(r.w) + "x" + std::to_string(r.h));
  }
  const Geometry windowed = geometry();

  if (manager) {
    x("xdotool windowactivate --sync " + window);
  } else {
    x("xdotool mousemove --window " + window + " 20 20");  // the keyboard follows the pointer
  }
  x("xdotool key F11");
  dump = dumpWhenWritten("4.json");
  const Geometry full = geometry();
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  EXPECT_EQ(full.w, 1366);
  EXPECT_EQ(full.h, 768);
  expectDrawnAt(dump, full, "full screen");

  x("xdotool key F11");
  dump = dumpWhenWritten("5.json");
  const Geometry back = geometry();
  EXPECT_EQ(back.w, windowed.w);
  EXPECT_EQ(back.h, windowed.h);
  expectDrawnAt(dump, back, "back from full screen");
}

INSTANTIATE_TEST_SUITE_P(Display, DesktopWindow,
                         ::testing::Values(WindowCase{false, false, "WithoutWindowManager"},
                                           WindowCase{true, false, "WithWindowManager"},
                                           WindowCase{true, true, "WithWindowManagerThroughGl"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
