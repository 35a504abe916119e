// Cloud save against the reference server: five improved scores in one data folder send a copy,
// a first start in another folder of the same device restores it and registers, and the next
// start fetches the settings and shows the floating promotion on the menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/net/web_request.h"
#include "engine/platform/device.h"
#include "engine/platform/image.h"
#include "engine/storage/store.h"
#include "engine/platform/desktop/store.h"
#include "game/services/GameData.h"
#include "game/shell/GameScene.h"
#include "tests/scenario/reference_server.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

// The settings the reference server hands out. The last start is checked against them:
// CongfigVersion 3 comes back as web_config_version, FlowTuiAppleId as flowtui_appleId, and
// FlowTuiIcon "flow" matches the picture placed as images/icon/flow.png.
const char* kSettings = R"({"appId":8,"updateVer":2,"CongfigVersion":3,"iosid":"rate-123456","Submit_Cha":1,)"
                        R"("InAdShow":0,"TuiRate":0,"TuiIcon":"","TuiAppId":"","IAd_Show":0,"IAd_Unit":null,)"
                        R"("FlowTuiIcon":"flow","FlowTuiAppleId":"com.maker.flow"})";

// What the first run leaves for later comparison, held by value so that it outlives the scene and
// the preferences it came from.
struct Copy {
  std::string device, stars, scores;
  int high = 0;
};

// The game in-process on its own data folder: a first start, then five better scores.
Copy playFiveLevels(const std::filesystem::path& data, const std::string& server) {
  game::ResetGameStatics();
  engine::files::setDataDir(data);
  engine::files::setResourceDir(PELORINTA_BUILD_RESOURCES);
  engine::setPrefs(engine::openSqliteStore(data / "prefs.sqlite3"));
  engine::setAudioDevice(std::make_unique<engine::NullAudioDevice>());
  game::GameData::ServerHost = server;
  Copy copy;
  {
    engine::Scene scene;
    scene.setScreenSize(480, 800);
    game::BuildGameScene(scene);
    scene.step();
    settleWebRequests(scene);  // the restore finds no copy and registers the device
    for (int lev = 1; lev <= 5; ++lev) game::GameData::SaveLeveStarAndScore(lev, 3, 1000 + 100 * lev);
    settleWebRequests(scene);
    copy = {engine::deviceId(), game::GameData::LevelListText(game::GameData::levelStarAry),
            game::GameData::LevelListText(game::GameData::levelScoreAry), game::GameData::getHighScore(0)};
  }
  engine::setPrefs(engine::makeMemoryStore());
  engine::setAudioDevice(nullptr);
  return copy;
}

// What the server holds for a device, as a restore reads it.
engine::Json serverCopy(const std::string& server, const std::string& device) {
  auto r = engine::net::get(server + "app_request.php", {{"appId", "8"}, {"phoneType", "android"}, {"phoneId", device},
                                                          {"Ratio", "480x800"}, {"PName", ""}});
  for (int i = 0; i < 2000 && !r->done(); ++i) engine::net::pollWebRequests(5);
  auto j = engine::Json::parse(r->text());
  return j ? *j : engine::Json();
}

// Walks one key per step and stops at the first missing one. The result refers into `j`, which
// must outlive it; the fallback is static so that its reference stays valid too.
const engine::Json& member(const engine::Json& j, std::initializer_list<const char*> path) {
  static const engine::Json none;
  const engine::Json* at = &j;
  for (const char* key : path) {
    at = at->get(key);
    if (!at) return none;
  }
  return *at;
}

std::string textAt(const engine::Json& j, std::initializer_list<const char*> path) {
  const std::string* t = member(j, path).asText();
  return t ? *t : "<none>";
}

// The fallback -12345 equals none of the numbers expected in this test, so an absent value cannot
// pass for a real one.
int64_t intAt(const engine::Json& j, std::initializer_list<const char*> path) {
  const int64_t* i = member(j, path).asInt();
  return i ? *i : -12345;
}

// The index counts from zero, so level 5 is entry 4. An index past the end gives the same fallback
// as a missing list.
int64_t entry(const engine::Json& j, const char* list, size_t index) {
  const auto* a = member(j, {"game", "progress", list}).asArray();
  const int64_t* i = a && index < a->size() ? (*a)[index].asInt() : nullptr;
  return i ? *i : -12345;
}

using CloudSaveRun = ScenarioRun;

TEST_F(CloudSaveRun, CopyFromOneFolderIsRestoredInAnotherAndTheNextStartShowsThePromotion) {
  ReferenceServerProcess server(dir / "server", kSettings);
  engine::Image icon;
  icon.width = icon.height = 96;
  // Opaque pixels whose green runs from 80 to 175 across each row, which stays within a byte.
  for (int i = 0; i < 96 * 96; ++i) icon.rgba.insert(icon.rgba.end(), {240, static_cast<uint8_t>(80 + i % 96), 40, 255});
  server.place("images/icon/flow.png", *engine::encodePng(icon));
  ASSERT_TRUE(server.start());

  const Copy copy = playFiveLevels(dir / "a", server.url());
  const engine::Json held = serverCopy(server.url(), copy.device);
  EXPECT_EQ(textAt(held, {"state"}), "success") << held.dump();
  // The fifth win sends the copy with its score, before its stars are recorded; they go out with
  // the next copy.
  std::string starsSent = copy.stars;
  // The nine characters are five digits and four bars. Without five threes in a row, find gives
  // npos and replace throws, which fails the test here.
  starsSent.replace(starsSent.find("3|3|3|3|3"), 9, "3|3|3|3|0");
  EXPECT_EQ(textAt(held, {"LevelStarString"}), starsSent);
  EXPECT_EQ(textAt(held, {"LevelScoreString"}), copy.scores);
  EXPECT_EQ(textAt(held, {"score"}), std::to_string(copy.high));

  // The same device with a new data folder.
  std::filesystem::create_directories(dir / "data");
  // The id has to be in the folder before the game starts: it is what ties this otherwise empty
  // folder to the copy the server holds.
  ASSERT_TRUE(engine::files::writeFileAtomic(dir / "data" / "device-id", copy.device));
  const std::string hosts = "--server " + server.url() + " --image-host " + server.url() + " --text-host " + server.url();
  ASSERT_EQ(game("--headless --no-render " + hosts + " " + script("cloud_save_first.script")), 0) << err();
  const engine::Json first = json("restored.json").json();
  // Five levels won leave the sixth open.
  EXPECT_EQ(intAt(first, {"game", "progress", "unlock_level"}), 6);
  EXPECT_EQ(intAt(first, {"game", "progress", "highscore"}), copy.high);
  EXPECT_EQ(entry(first, "scores", 4), 1500);
  EXPECT_EQ(intAt(first, {"game", "activate_bool"}), 1);
  EXPECT_EQ(textAt(first, {"game", "online", "flowtui_appleId"}), "") << "no settings on a first run";
  const auto* sent = member(first, {"game", "companionEvents"}).asArray();
  // Stops here if fewer than two events were sent, because the next lines index both.
  ASSERT_TRUE(sent && sent->size() >= 2);
  EXPECT_EQ(textAt((*sent)[0], {"event"}), "RequestGameData") << "the companion's copy is asked for too";
  EXPECT_EQ(textAt((*sent)[1], {"event"}), "GetNetWork");

  // The data folder is kept from the run before, which makes this the second start of the same
  // installation.
  ASSERT_EQ(game("--headless " + hosts + " " + script("cloud_save_next.script")), 0) << err();
  const engine::Json next = json("promotion.json").json();
  EXPECT_EQ(intAt(next, {"game", "NetAvailable"}), 1);
  EXPECT_EQ(textAt(next, {"game", "online", "flowtui_appleId"}), "com.maker.flow");
  EXPECT_EQ(intAt(next, {"game", "online", "web_config_version"}), 3);
  EXPECT_EQ(textAt(next, {"game", "promotion", "state"}), "shown");
  EXPECT_EQ(intAt(next, {"game", "progress", "unlock_level"}), 6) << "the restored progress stays";
}

}  // namespace
}  // namespace scenario
