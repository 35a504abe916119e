// One script gives one game whatever serves the level's texts and pictures: the packaged folder
// or a web host, however long its replies take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/scenario/reference_server.h"
#include "tests/scenario/scenario_fixture.h"

namespace scenario {
namespace {

using HostReplay = ScenarioRun;

// The game's state with the hosts left out, since they are what differs between the runs.
std::string gameWithoutHosts(engine::Json dump) {
  const engine::Json* game = dump.get("game");
  if (!game) return "no state dump";
  engine::Json state = *game;
  state["online"] = engine::Json();
  return dump.get("frame")->dump() + " " + state.dump();
}

TEST_F(HostReplay, AScriptPlaysTheSameLevelFromTheFolderAndOverHttp) {
  ReferenceServerProcess server(dir / "server", "{}");
  std::filesystem::copy(std::filesystem::path(PELORINTA_BUILD_RESOURCES) / "host", dir / "server" / "static",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(server.start());
  // Taps through the loading overlay and into play, then the state as it stands.
  std::ofstream(dir / "play.script") << "frames 5\ntap 240 300\nframes 30\ntap 120 350\nframes 25\ntap 360 250\n"
                                        "frames 40\ntap 240 200\nframes 90\ndump end.json\n";
  const std::string run = "--headless --no-render --seed 5 --level 1-1 --script play.script";

  ASSERT_EQ(game(run), 0) << err();
  const std::string fromFolder = gameWithoutHosts(json("end.json").json());
  for (int i = 0; i < 2; ++i) {
    std::filesystem::remove_all(dir / "data");  // no cached copies: every file comes over HTTP
    ASSERT_EQ(game(run + " --image-host " + server.url() + " --text-host " +
                   server.url()),
              0)
        << err();
    EXPECT_EQ(gameWithoutHosts(json("end.json").json()), fromFolder) << "run " << i << " over HTTP went another way";
  }
}

}  // namespace
}  // namespace scenario
