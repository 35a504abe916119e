// Runs the whole program headless with a script and reads what it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/data/json.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "tests/scenario/scenario_fixture.h"

namespace {


using ScenarioTest = scenario::ScenarioRun;

// A missing or mistyped member throws with its path, which fails the test by name. The chained
// temporaries are fine because each Dump shares ownership of the parsed root.
int64_t gameState(const scenario::Dump& dump) { return *dump.get("game")->get("GAME_STATE")->asInt(); }

// Mean red minus mean blue over a column band: the sea is blue, the map parchment is not.
double warmth(const engine::Image& img, int x0, int x1) {
  // Skips 100 rows at the top and bottom and reads one row in four. On an 800-row picture, columns
  // 0 to 10 give 150 rows of 10 pixels, so 1500 samples. The picture must be taller than 200 rows
  // and x1 greater than x0, or n stays 0.
  double sum = 0;
  int n = 0;
  for (int y = 100; y < img.height - 100; y += 4) {
    for (int x = x0; x < x1; ++x) {
      // Red sits in the top byte and blue in bits 8 to 15, so 0x2040C0FF adds 32 - 192 = -160.
      const uint32_t p = img.pixel(x, y);
      sum += static_cast<double>(p >> 24) - static_cast<double>((p >> 8) & 0xff);
      ++n;
    }
  }
  return sum / n;
}

TEST_F(ScenarioTest, MenuToMapToGameAndBack) {
  // The script's dumps and pictures are read only after the process has ended, so a failed run has
  // to stop the test here.
  ASSERT_EQ(game("--headless " + script("page_flow.script")), 0)
      << err();
  EXPECT_EQ(gameState(json("at_map.json")), 2);
  EXPECT_EQ(gameState(json("at_game.json")), 3);
  const scenario::Dump paused = *json("paused.json").get("game");
  EXPECT_TRUE(*paused.get("isPaused")->asBool());
  // The size is asserted first because the next line indexes element 0.
  ASSERT_EQ(paused.get("windows")->asArray()->size(), 1u);
  EXPECT_EQ(*(*paused.get("windows")->asArray())[0].get("name")->asText(), "PauseWin");
  const scenario::Dump resumed = *json("resumed.json").get("game");
  EXPECT_FALSE(*resumed.get("isPaused")->asBool());
  EXPECT_TRUE(resumed.get("windows")->asArray()->empty());
  const scenario::Dump menu = json("at_menu.json");
  EXPECT_EQ(gameState(menu), 1);
  EXPECT_DOUBLE_EQ(*menu.get("game")->get("camera")->get("x")->asReal(), 0);
  int pages = 0;
  // Dereferencing a Read returns the vector by value, and the range loop keeps that copy alive to
  // its end.
  for (const scenario::Dump& o : *menu.get("objects")->asArray()) {
    const std::string& path = *o.get("path")->asText();
    // "GameControl/" is 12 characters, so a further slash from there on marks a deeper object.
    // "GameControl/MenuPage" counts, while a child of that page does not.
    if (path.rfind("GameControl/", 0) == 0 && path.find("Page") != std::string::npos &&
        path.find('/', 12) == std::string::npos) {
      ++pages;
      EXPECT_EQ(path, "GameControl/MenuPage");
    }
  }
  EXPECT_EQ(pages, 1) << "exactly one page once the slide is over";

  // Mid-slide, the old page still fills the left and the new one comes in on the right.
  auto slide = engine::loadPng(dir / "slide_menu_to_map.png");
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->width, 480);
  EXPECT_EQ(slide->height, 800);
  // Ten columns at each edge are enough, since both pages are in view; 470 to 480 are the last ten
  // of the 480.
  EXPECT_LT(warmth(*slide, 0, 10), 0) << "menu sea on the left";
  EXPECT_GT(warmth(*slide, 470, 480), 0) << "map parchment on the right";
}

TEST_F(ScenarioTest, BadInputStopsWithStatusTwoAndSaysWhy) {
  EXPECT_EQ(game("--headless --frames -3"), 2);
  // Each run overwrites err.txt, so its message must be checked before the next call to game().
  EXPECT_NE(err().find("--frames"), std::string::npos) << err();
  EXPECT_EQ(game("--window 12by7"), 2);
  EXPECT_NE(err().find("--window"), std::string::npos) << err();
  EXPECT_EQ(game("--bogus"), 2);

  EXPECT_EQ(game("--headless --frames 0"), 2);
  EXPECT_NE(err().find("--frames: 0 is too few; it must be at least 1"), std::string::npos) << err();

  const struct {
    const char* script;
    const char* said;  // after "bad.script:2: "
  } scripts[] = {
      {"frames 2\ntap 10\n", "tap needs two numbers"},
      {"\njump 3 4\n", "unknown command 'jump'"},
      {"frames 1\ntap 240 1e308\n", "tap needs a point that fits a float"},
      {"frames 1\nkey Foo\n", "unknown key 'Foo'"},
      {"frames 1\nkey escape\n", "unknown key 'escape'"},
      {"frames 1\nframes 1e308\n", "frames needs a whole number from 0 to"},
  };
  for (const auto& s : scripts) {
    ASSERT_TRUE(engine::files::writeFileAtomic(dir / "bad.script", s.script));
    // The bare file name works because game() changes into the run's folder first.
    EXPECT_EQ(game("--headless --script bad.script"), 2) << s.script;
    EXPECT_NE(err().find(std::string("bad.script:2: ") + s.said), std::string::npos) << err();
  }
}

TEST_F(ScenarioTest, HeadlessScreenshotAndDumpOfTheTitlePage) {
  ASSERT_EQ(game("--headless --frames 2 --screenshot menu.png --dump-state dump.json"), 0) << err();
  auto shot = engine::loadPng(dir / "menu.png");
  ASSERT_TRUE(shot);
  EXPECT_LT(warmth(*shot, 0, 480), 0);
  const scenario::Dump dump = json("dump.json");
  EXPECT_EQ(*dump.get("frame")->asInt(), 2);
  EXPECT_EQ(gameState(dump), 1);
}

}  // namespace

namespace {

bool objectActive(const scenario::Dump& dump, const std::string& suffix) {
  for (const scenario::Dump& o : *dump.get("objects")->asArray()) {
    const std::string& path = *o.get("path")->asText();
    // The length test comes first, as the unsigned subtraction would wrap for a path shorter than
    // the suffix. Callers begin the suffix with a slash to match a whole object name.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return *o.get("active")->asBool();
    }
  }
  // Recorded as a failure because the false returned below would otherwise satisfy an
  // EXPECT_FALSE.
  ADD_FAILURE() << "no object " << suffix;
  return false;
}

TEST_F(ScenarioTest, SoundSwitchOnTheMenu) {
  ASSERT_EQ(game("--headless " + script("menu_sound.script")), 0)
      << err();
  const scenario::Dump off = json("sound_off.json");
  EXPECT_FALSE(*off.get("game")->get("sound")->asBool());
  // The cross must be active exactly when the sound flag is off, so both are checked in each
  // state.
  EXPECT_TRUE(objectActive(off, "/SoundX"));
  const scenario::Dump on = json("sound_on.json");
  EXPECT_TRUE(*on.get("game")->get("sound")->asBool());
  EXPECT_FALSE(objectActive(on, "/SoundX"));
}

}  // namespace
