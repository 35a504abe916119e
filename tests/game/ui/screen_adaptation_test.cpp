/*
 * Checks how a camera is fitted to a 480 x 800 design area on screens of other shapes. Each case
 * sets platform, screen size and raw aspect, runs ScreenAdaptation::init and compares the camera,
 * the static clip height and the static ratios it leaves behind. The design width is kept and the
 * height is cut at the bottom, so half the height is 2.4 / aspect and the clip height is what is
 * missing to 4. The last test covers CoordinateSystem's conversions alone and resets its statics
 * around them.
 */
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/services/GameData.h"
#include "game/base/CoordinateSystem.h"
#include "game/ui/ScreenAdaptation.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

struct Screen {
  const char* what;
  int w, h, platform;
  // For ios2by3 the aspect 0.667 is held to 0.66, half the height is 2.4 / 0.66 = 3.63636, the
  // clip height 4 - 3.63636 = 0.363636 and yRatio 800 / 727.2727 = 1.1.
  float aspect, orthoHalfHeight, clipHeight, yRatio;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h << " platform " << s.platform; }

class ScreenAdaptationTest : public GameTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenAdaptationTest, FitsTheDesignAreaToTheScreen) {
  const Screen& s = GetParam();
  GameData::Platform = s.platform;
  scene.setScreenSize(s.w, s.h);
  engine::GameObject cam = scene.createObject("cam");
  cam.setPosition({0, 0, -10});
  auto& camera = cam.addComponent<engine::Camera>();
  camera.aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
  cam.addComponent<ScreenAdaptation>().init();

  EXPECT_NEAR(camera.aspect, s.aspect, 1e-3);
  EXPECT_NEAR(camera.orthographicSize, s.orthoHalfHeight, 1e-3);
  EXPECT_NEAR(ScreenAdaptation::clip_height, s.clipHeight, 1e-4);
  EXPECT_NEAR(cam.position().y, s.clipHeight, 1e-4);
  EXPECT_NEAR(CoordinateSystem::YRatio, s.yRatio, 1e-4);
  EXPECT_FLOAT_EQ(CoordinateSystem::XRatio, 1);
  // The top edge of the design area stays at the top of the screen.
  EXPECT_NEAR(cam.position().y + camera.orthographicSize, 4, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAdaptationTest,
    ::testing::Values(
        Screen{"design", 480, 800, 2, 0.6f, 4, 0, 1},
        Screen{"tall", 900, 1600, 2, 0.6f, 4, 0, 1},
        Screen{"android4by3", 600, 800, 2, 480 / 793.388f, 3.96694f, 0.033058f, 800 / 793.388f},
        Screen{"ios2by3", 400, 600, 1, 0.66f, 3.63636f, 0.363636f, 800 / 727.2727f},
        Screen{"ios062", 620, 1000, 1, 0.62f, 3.87097f, 0.129032f, 800 / 774.1935f},
        Screen{"otherSquare", 800, 800, 0, 0.69f, 3.47826f, 0.521739f, 800 / 695.6522f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CoordinateSystemTest, DesignAndWorldMeetAtTheCentre) {
  CoordinateSystem::ResetStatics();
  const engine::Vec3 d = CoordinateSystem::WorldToDesign({0, 0, 0});
  EXPECT_FLOAT_EQ(d.x, 240);
  EXPECT_FLOAT_EQ(d.y, 400);
  EXPECT_FLOAT_EQ(CoordinateSystem::DesignXToCentredX(0), -240);
  EXPECT_FLOAT_EQ(CoordinateSystem::DesignYToCentredY(0), 400);
  EXPECT_FLOAT_EQ(CoordinateSystem::DesignRotationToWorld(90), -90);
  CoordinateSystem::Reinit(480, 727.2727f);
  EXPECT_NEAR(CoordinateSystem::DesignToRealY(100), 110.0f, 1e-3);
  // The ratios are static, so a 1.1 left behind would change later conversions.
  CoordinateSystem::ResetStatics();
}

}  // namespace
}  // namespace game::test
