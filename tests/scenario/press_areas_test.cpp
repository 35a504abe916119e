// Press areas on a small phone (360 x 800 pixels): every button and level tile on the menu, the
// map, the gameplay page and the pause window takes a thumb (48 pixels each way at least), and no
// two of them overlap, so a thumb never presses the one beside the one it meant.
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenario/scenario_fixture.h"

namespace {

struct Area {
  std::string path;
  double x, y, w, h;
};

// The press areas of the buttons and tiles that take presses now; the full-screen catchers (the
// play area, a window's dim layer, a locked page's cover) are not buttons.
std::vector<Area> buttons(const scenario::Dump& dump) {
  std::vector<Area> out;
  for (const scenario::Dump& o : *dump.get("objects").asArray()) {
    const bool* takes = o.get("collider").json().asBool();
    if (!*o.get("active").asBool() || !takes || !*takes) continue;
    bool button = false;
    for (const scenario::Dump& c : *o.get("components").asArray()) {
      button |= *c.asText() == "GameButton" || *c.asText() == "LevelSelectThume";
    }
    if (!button) continue;
    const scenario::Dump a = o.get("pressArea");
    out.push_back({*o.get("path").asText(), *a.get("x").asReal(), *a.get("y").asReal(), *a.get("w").asReal(),
                   *a.get("h").asReal()});
  }
  return out;
}

bool overlap(const Area& a, const Area& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class PressAreas : public scenario::ScenarioRun {};

TEST_F(PressAreas, EveryButtonTakesAThumbOnA360PixelPhoneAndNoneOverlapsAnother) {
  // A first start: the map's first page holds one open tile and eleven locked ones, which take
  // presses too.
  std::ofstream(dir / "steps.script") << "frames 2\ndump menu.json\ntap 240 560\nwait 2\ndump map.json\n"
                                         "tap 72 160\nwait 2.5\ndump game.json\nkey Escape\nwait 1\ndump pause.json\n";
  ASSERT_EQ(game("--headless --window 360x800 --script steps.script"), 0) << err();
  int seen = 0;
  for (const char* name : {"menu.json", "map.json", "game.json", "pause.json"}) {
    const std::vector<Area> areas = buttons(json(name));
    EXPECT_FALSE(areas.empty()) << name;
    for (size_t i = 0; i < areas.size(); ++i) {
      ++seen;
      EXPECT_GE(areas[i].w, 48) << name << " " << areas[i].path;
      EXPECT_GE(areas[i].h, 48) << name << " " << areas[i].path;
      for (size_t j = i + 1; j < areas.size(); ++j) {
        EXPECT_FALSE(overlap(areas[i], areas[j])) << name << ": " << areas[i].path << " and " << areas[j].path;
      }
    }
  }
  EXPECT_GE(seen, 9);
}

}  // namespace
