// The game on screens of other shapes than the design's: more of the world around it, no flat
// band along any edge, and the same game whatever the shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/data/json.h"
#include "engine/platform/image.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ScreenShapes = scenario::ScenarioRun;

// The widest colour spread found within the stretch from `a0` to `a1` of the band along `edge`
// (0 top, 1 bottom, 2 left, 3 right) that reaches a twentieth of the picture inwards.
int spread(const engine::Image& img, int edge, int a0, int a1) {
  const bool across = edge < 2;
  const int depth = std::max(4, (across ? img.height : img.width) / 20);
  std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
  for (int a = a0; a < a1; a += 2) {
    for (int d = 0; d < depth; d += 2) {
      const int x = across ? a : (edge == 2 ? d : img.width - 1 - d);
      const int y = across ? (edge == 0 ? d : img.height - 1 - d) : a;
      const uint32_t p = img.pixel(x, y);
      for (int c = 0; c < 3; ++c) {
        const int v = static_cast<int>((p >> (24 - 8 * c)) & 0xff);
        lo[c] = std::min(lo[c], v);
        hi[c] = std::max(hi[c], v);
      }
    }
  }
  return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

// Each eighth of each edge's band shows something: a bar, the clear colour or a stretched single
// colour would be flat.
void expectNoFlatBand(const std::filesystem::path& shot) {
  const auto img = engine::loadPng(shot);
  ASSERT_TRUE(img) << shot;
  const char* names[] = {"top", "bottom", "left", "right"};
  for (int edge = 0; edge < 4; ++edge) {
    const int along = edge < 2 ? img->width : img->height;
    for (int part = 0; part < 8; ++part) {
      EXPECT_GT(spread(*img, edge, part * along / 8, (part + 1) * along / 8), 4)
          << shot.filename() << ": the " << names[edge] << " band is flat in its part " << part + 1 << " of 8";
    }
  }
}

class ScreenBands : public ScreenShapes, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenBands, MenuMapAndLevelsShowTheirWorldToEveryEdge) {
  const std::string window = std::string("--headless --window ") + GetParam();
  ASSERT_EQ(game(window + " " + script("screen_shots.script")), 0) << err();
  ASSERT_EQ(game(window + " --level 10-1 --frames 200 --screenshot level10.png"), 0) << err();
  for (const char* shot : {"menu.png", "map.png", "level.png", "level10.png"}) expectNoFlatBand(dir / shot);
}

INSTANTIATE_TEST_SUITE_P(Desktop, ScreenBands, ::testing::Values("480x1000", "1280x720"),
                         [](const auto& info) { return std::string(info.param); });

// Whether two dumps say the same, numbers to a thousandth: a tap is a design point turned into
// a screen pixel and back, so an angle may differ in its last float digit.
bool same(const engine::Json& a, const engine::Json& b, std::string& where) {
  if (a.asReal() && b.asReal()) {
    const double x = *a.asReal(), y = *b.asReal();
    if (std::fabs(x - y) <= 1e-3 * std::max(1.0, std::fabs(x))) return true;
  } else if (const auto* items = a.asArray(); items && b.asArray() && items->size() == b.asArray()->size()) {
    for (size_t i = 0; i < items->size(); ++i) {
      if (!same((*items)[i], (*b.asArray())[i], where)) return where.insert(0, "[" + std::to_string(i) + "]"), false;
    }
    return true;
  } else if (const auto* members = a.asObject(); members && b.asObject() && members->size() == b.asObject()->size()) {
    for (const auto& [key, value] : *members) {
      const engine::Json* other = b.get(key);
      if (!other || !same(value, *other, where)) return where.insert(0, "." + key), false;
    }
    return true;
  } else if (a.dump(-1) == b.dump(-1)) {
    return true;
  }
  where = ": " + a.dump(-1) + " against " + b.dump(-1);
  return false;
}

// Taps are design points and the world is laid out in design units: a level played by the same
// script on any screen is the same game, ball for ball.
TEST_F(ScreenShapes, TheSameScriptPlaysTheSameGameOnEveryScreen) {
  std::optional<scenario::Dump> first;
  for (const char* window : {"480x800", "390x844", "1280x720"}) {
    ASSERT_EQ(game(std::string("--headless --no-render --seed 4 --level 1-1 --window ") + window + " " +
                   script("gameplay_aim.script")),
              0)
        << err();
    const scenario::Dump level = json("after10.json").get("game")->get("level");
    if (!first) {
      first = level;
      continue;
    }
    std::string where;
    EXPECT_TRUE(same(level.json(), first->json(), where)) << window << ": level" << where;
  }
}

}  // namespace
