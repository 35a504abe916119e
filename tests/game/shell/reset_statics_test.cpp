// ResetGameStatics puts back every static that registered its reset, the engine's included: a
// case that starts after another sees none of the other's requests or cached picture sizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/static_state.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/pictures.h"
#include "game/shell/GameScene.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

class ResetStaticsTest : public GameTest {};

TEST_F(ResetStaticsTest, RunsEveryRegisteredResetEachTime) {
  static int runs = 0;
  runs = 0;
  engine::registerStaticReset([] { ++runs; });
  ResetGameStatics();
  ResetGameStatics();
  EXPECT_EQ(runs, 2);
}

TEST_F(ResetStaticsTest, RequestsStillRunningEndAsCancelled) {
  // Not polled, so the transfer has not begun to connect.
  const engine::net::WebRequestPtr request = engine::net::get("http://127.0.0.1:9/never");
  ASSERT_FALSE(request->done());
  ResetGameStatics();
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_EQ(engine::net::runningWebRequests(), 0u);
}

TEST_F(ResetStaticsTest, PictureSizesAreReadAgainAfterAReset) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("pelorinta-reset-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::files::setResourceDir(dir);
  auto write = [&](int size) {
    engine::Image image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<size_t>(size * size * 4), 255);
    ASSERT_TRUE(engine::savePng(dir / "square.png", image));
  };
  write(4);
  EXPECT_EQ(engine::pictureFrame("square.png").w, 4);
  write(8);
  EXPECT_EQ(engine::pictureFrame("square.png").w, 4) << "sizes are cached";
  ResetGameStatics();
  EXPECT_EQ(engine::pictureFrame("square.png").w, 8);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::test
