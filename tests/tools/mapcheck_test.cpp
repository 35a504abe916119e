/*
 * Tests the map rules on a small hand-made map, and the checker program as a whole. goodMap()
 * builds a record that keeps every rule; the rule tests spoil one part of a copy, run CheckMap()
 * and look for the expected words in the joined report. The command-line tests start the built
 * program through runChecker() and compare its exit status and output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/MapLayout.h"
#include "tools/mapcheck/MapRules.h"

namespace game::mapcheck {
namespace {

struct Xy {
  float x, y;
};

// Path entries along the corners, each run cut into pieces of at most 70 units.
std::string pathText(int p, const std::vector<Xy>& corners) {
  std::ostringstream s;
  s << p << "," << corners[0].x << "," << corners[0].y;
  for (size_t i = 1; i < corners.size(); ++i) {
    const Xy a = corners[i - 1], b = corners[i];
    const int n = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 70));
    for (int k = 1; k <= n; ++k) {
      s << "|" << p << "," << a.x + (b.x - a.x) * k / n << "," << a.y + (b.y - a.y) * k / n;
    }
  }
  return s.str();
}

// The runs add up to 460 + 150 + 360 + 150 + 360 + 150 + 320 = 1950 units and are cut into 33
// pieces, giving 34 entries, above the minimum of 29.
const std::vector<Xy> kRows = {{-40, 150}, {420, 150}, {420, 300}, {60, 300},
                               {60, 450},  {420, 450}, {420, 600}, {100, 600}};

// Four rows joined at the sides, shooters and coins in the gaps between them.
baseleveldata goodMap() {
  baseleveldata r;
  r.paths = pathText(0, kRows);
  r.cannons = "240,700,0,0|240,225,0,1";
  r.coins = "240,375|240,525";
  r.name = "test";
  r.bgPos = "240,400";
  r.Width = 480;
  r.Heigh = 700;
  r.bgName = "test";
  return r;
}

std::string joined(const std::vector<Violation>& v) {
  std::string out;
  for (const auto& e : v) out += e.what + "\n";
  return out;
}

TEST(MapCheckTest, AGoodMapPasses) {
  TrackSummary summary;
  const auto v = CheckMap("test", goodMap(), 0.5f, &summary);
  EXPECT_TRUE(v.empty()) << joined(v);
  ASSERT_EQ(summary.waypoints.size(), 1u);
  // The track gets about one waypoint per unit of length, hence the 1950 units of kRows with a
  // little room for rounding.
  EXPECT_NEAR(summary.waypoints[0], 1950, 3);
}

TEST(MapCheckTest, EachBrokenRuleIsReported) {
  struct Case {
    const char* name;
    std::function<void(baseleveldata&)> spoil;
    const char* expected;
    float share = 0.5f;
  };
  // A spoiled map may break further rules as well, since only the expected words are searched for.
  // Some values are chosen to isolate a rule: the header case puts a row at 70, inside the band's
  // limit of 60 + 18 = 78 but still on the picture, which allows a ball from 50 + 18 = 68. The
  // supply case changes only the share: 0.9 of 1950 is 1755, past the danger zone's start at 1670.
  const std::vector<Case> cases = {
      {"shooter on the track", [](baseleveldata& r) { r.cannons = "240,300,0,0|240,225,0,1"; },
       "closer than 63 to shooter 0"},
      {"coin on the track", [](baseleveldata& r) { r.coins = "240,300|240,525"; },
       "closer than 38 to coin 0"},
      {"entry on screen",
       [](baseleveldata& r) {
         r.paths = pathText(0, {{10, 150},
                                {420, 150},
                                {420, 300},
                                {60, 300},
                                {60, 450},
                                {420, 450},
                                {420, 600},
                                {100, 600}});
       },
       "the entry is not beside the screen"},
      {"picture too small", [](baseleveldata& r) { r.Heigh = 500; },
       "the ball leaves the shown picture"},
      {"far end off the picture",
       [](baseleveldata& r) {
         std::vector<Xy> rows = kRows;
         rows.push_back({100, 745});
         r.paths = pathText(0, rows);
       },
       "the far end is not on the shown picture"},
      {"track over the header",
       [](baseleveldata& r) {
         r.paths = pathText(0, {{-40, 70},
                                {420, 70},
                                {420, 300},
                                {60, 300},
                                {60, 450},
                                {420, 450},
                                {420, 600},
                                {100, 600}});
       },
       "header band"},
      {"points too close", [](baseleveldata& r) { r.paths = "0,-45,150|" + r.paths; },
       "from the point before"},
      {"rows too close",
       [](baseleveldata& r) {
         r.paths = pathText(0, {{-40, 150},
                                {420, 150},
                                {420, 180},
                                {60, 180},
                                {60, 450},
                                {420, 450},
                                {420, 600},
                                {100, 600}});
       },
       "closer than 40 to a later stretch of the same track"},
      {"crossing paths",
       [](baseleveldata& r) {
         r.paths += "|" + pathText(1, {{-40, 375}, {20, 375}, {380, 375}});
       },
       "closer than 40 to path 1"},
      {"start supply into the danger zone", [](baseleveldata&) {},
       "reaches within 3 balls of the danger zone", 0.9f},
      {"malformed path entry", [](baseleveldata& r) { r.paths += "|0,x,5"; }, "is not P,X,Y"},
      {"path opened out of order", [](baseleveldata& r) { r.paths += "|2,100,610"; },
       "out of order"},
      {"malformed shooter", [](baseleveldata& r) { r.cannons += "|1,2,3"; }, "is not X,Y,R,K"},
      {"shooter number twice", [](baseleveldata& r) { r.cannons = "240,700,0,0|240,225,0,0"; },
       "twice"},
      {"one coin place", [](baseleveldata& r) { r.coins = "240,375"; }, "1 coin places"},
  };
  for (const Case& c : cases) {
    // A fresh map for each case keeps one spoiling from leaking into the next.
    baseleveldata r = goodMap();
    c.spoil(r);
    const std::string report = joined(CheckMap("test", r, c.share));
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
  }
}

// Exit status and standard output of the checker.
std::pair<int, std::string> runChecker(const std::string& args) {
  const std::string cmd = std::string("'") + PELORINTA_MAPCHECK + "' " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
  // release() hands the stream over before it is closed, because the exit status is needed here
  // and the pointer would otherwise close it a second time.
  const int raw = pclose(pipe.release());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(MapCheckTest, EveryShippedMapPassesWithASummaryLine) {
  const auto [status, out] = runChecker("");
  EXPECT_EQ(status, 0) << out;
  // The whole output is compared, so adding or removing a map means changing this number.
  EXPECT_EQ(out, "26 map(s) checked, all pass\n");
}

TEST(MapCheckTest, CommandLine) {
  // The unknown option writes its message to standard error, which the shell discards. Its empty
  // expected text matches any output, leaving the status as the check.
  const struct {
    const char* args;
    int status;
    const char* expected;  // in standard output
  } cases[] = {
      {"no_such_map", 1, "no_such_map: no such map"},
      {"--help", 0, "Usage: pelorinta-mapcheck [--lengths] [KEY...]"},
      {"--frobnicate 2>/dev/null", 2, ""},
      {"--lengths ye_death_spiral", 0, "ye_death_spiral waypoints:"},
  };
  for (const auto& c : cases) {
    const auto [status, out] = runChecker(c.args);
    EXPECT_EQ(status, c.status) << c.args;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.args << ": " << out;
  }
}

// The checker reads a record with the game's own reader, which also names what it reads past.
TEST(MapCheckTest, TheGamesReaderNamesWhatItReadsPast) {
  baseleveldata r = goodMap();
  r.paths += "|0,1e9x,5";
  r.cannons = "240,700,0,1|240,225,0,1";
  r.coins = "240,375|abc,525";
  r.bgPos = "240;400";
  std::vector<std::string> problems;
  const MapLayout layout = ReadMapLayout(r, &problems);
  // A bad number does not drop the coin: the entry stays in the layout and is named among the
  // problems, so the count of two still holds. The repeated shooter number, by contrast, leaves
  // one shooter.
  EXPECT_EQ(layout.coins.size(), 2u) << "the game reads a field that is no number as 0";
  EXPECT_EQ(layout.shooters.size(), 1u);
  EXPECT_FALSE(layout.bgPos);
  const std::string report = joined(CheckMap("test", r, 0.5f));
  for (const char* want : {"\"0,1e9x,5\" is not P,X,Y", "shooter number 1 twice", "no shooter number 0",
                           "coin entry 1 \"abc,525\" is not X,Y", "bgPos \"240;400\" is not X,Y"}) {
    EXPECT_NE(report.find(want), std::string::npos) << want << ":\n" << report;
  }
}

}  // namespace
}  // namespace game::mapcheck
