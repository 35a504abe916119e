// The three prompts drawn over the title menu: each opens as a framed window with its parts, and
// the thanks prompt follows a "nolike".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/platform/image.h"
#include "game/services/GameData.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/shell/GameScene.h"
#include "game/ui/MenuPage.h"
#include "game/ui/windows/Popup.h"
#include "tests/http_test_server.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

using app::ScriptCommand;

// Share of pixels in the prompt's middle column that carry the frame's sand panel.
double sandShare(const engine::Image& img) {
  // Samples every second pixel of a 200 by 200 square, 100 x 100 = 10000 in all. The picture must
  // be at least 340 wide and 500 high, as the index is not checked. Blue has to stay below red,
  // which keeps white and neutral greys out.
  int sand = 0, n = 0;
  for (int y = 300; y < 500; y += 2) {
    for (int x = 140; x < 340; x += 2) {
      const uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
      sand += p[0] > 200 && p[1] > 180 && p[2] > 130 && p[2] < p[0];
      ++n;
    }
  }
  return static_cast<double>(sand) / n;
}

// Share of pixels in the recommendation's picture area that carry its icon's green.
double iconShare(const engine::Image& img) {
  // 16 x 16 = 256 samples. The icon served by the test, (20, 230, 30), passes with room to spare
  // on each channel, so slight blending when it is drawn does not matter.
  int icon = 0, n = 0;
  for (int y = 364; y < 396; y += 2) {
    for (int x = 224; x < 256; x += 2) {
      const uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
      icon += p[1] > 200 && p[0] < 60 && p[2] < 60;
      ++n;
    }
  }
  return static_cast<double>(icon) / n;
}

class PromptPictures : public ScenarioRun {};

TEST_F(PromptPictures, EachPromptOpensFramedOverTheMenu) {
  // The image host answers every request with the recommendation's icon, a green square.
  engine::Image icon;
  icon.width = icon.height = 48;
  for (int i = 0; i < 48 * 48; ++i) icon.rgba.insert(icon.rgba.end(), {20, 230, 30, 255});
  pelorinta::test::HttpTestServer host;
  host.setDefault({.body = *engine::encodePng(icon), .contentType = "image/png"});
  const std::string data = (dir / "data").string();
  // No --no-render here, unlike the other in-process runs: the screenshots need real pictures.
  std::vector<std::string> args{"pelorinta", "--headless", "--seed", "3",  "--data-dir", data, "--frames", "2000",
                                "--image-host", host.url("/")};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  game::ResetGameStatics();
  app::Session session(static_cast<int>(argv.size()), argv.data());
  ASSERT_FALSE(session.failed());
  auto step = [&](int n) {
    for (int i = 0; i < n && session.frame(); ++i) {
    }
  };
  // The command is taken in the one frame stepped here, so the file can be loaded right after. An
  // unreadable picture counts as share 0.
  auto shot = [&](const std::string& name) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Screenshot;
    c.text = (dir / name).string();
    session.script().append({c});
    step(1);
    auto img = engine::loadPng(dir / name);
    EXPECT_TRUE(img) << name;
    return img ? sandShare(*img) : 0.0;
  };
  step(30);
  auto* menu = session.scene().findObject("GameControl").getComponent<game::GameControl>()->CurGameView
                   .getComponent<game::MenuPage>();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->PopupObj) << "an empty store names no prompt";
  // The menu has sand-like pixels of its own, so the prompts are measured against this share: with
  // 0.1 here, the rating prompt would need more than 0.4.
  const double plain = shot("menu.png");

  // Set by hand only after the bare menu has been checked and photographed. The icon name turns up
  // again in the requested path: "promo" becomes /images/icon/promo.png.
  game::GameData::Platform = game::GameConfig::IPHONE;
  game::GameData::NetAvailable = 1;
  game::GameData::RateAppId = "rate-id";
  game::GameData::tujian_icon = "promo";
  game::GameData::tujian_appId = "other-app";
  menu->ShowPopUpRate(true);
  step(40);
  EXPECT_GT(shot("prompt_rate.png"), plain + 0.3) << "the rating prompt";
  // Hands the answer straight to the menu's handler instead of tapping a button, so the test does
  // not depend on where the buttons are.
  menu->PopUpCloseHandle("nolike");
  step(40);
  ASSERT_TRUE(menu->PopupObj) << "thanks follow a nolike";
  EXPECT_GT(shot("prompt_thanks.png"), plain + 0.2) << "the thanks prompt";
  // The thanks prompt is closed and the recommendation asked for with no frame in between.
  menu->PopUpCloseHandle("close");
  menu->showTuijianApp(true);
  // These frames have to cover the icon's download as well as the opening of the window.
  step(40);
  EXPECT_GT(shot("prompt_recommend.png"), plain + 0.2) << "the recommendation prompt";
  auto recommend = engine::loadPng(dir / "prompt_recommend.png");
  ASSERT_TRUE(recommend);
  // More than 0.9 of 256 samples means at least 231 green ones.
  EXPECT_GT(iconShare(*recommend), 0.9) << "with its icon";
  // Stops the test here if nothing was requested, since back() on an empty list is undefined.
  ASSERT_FALSE(host.received().empty());
  EXPECT_EQ(host.received().back().target, "/images/icon/promo.png");
}

}  // namespace
}  // namespace scenario
