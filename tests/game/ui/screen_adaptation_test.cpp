#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "game/services/GameData.h"
#include "game/base/CoordinateSystem.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/ScreenWatch.h"
#include "tests/game/game_fixture.h"

namespace game::test {
namespace {

struct Screen {
  const char* what;
  int w, h, platform;
  engine::Scene::Insets insets;
  // What the Part's wider screens pin, and the taller screens' own; a negative half-height
  // leaves the numbers unchecked, the rules below still hold.
  float orthoHalfHeight, clipHeight, cameraY, yRatio;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h << " platform " << s.platform; }

class ScreenAdaptationTest : public GameTest, public ::testing::WithParamInterface<Screen> {
 protected:
  engine::GameObject fit(const Screen& s) {
    GameData::Platform = s.platform;
    scene.setScreenSize(s.w, s.h);
    scene.setSafeInsets(s.insets);
    engine::GameObject cam = scene.createObject("cam");
    cam.setPosition({0, 0, -10});
    cam.addComponent<engine::Camera>();
    cam.addComponent<ScreenAdaptation>().init();
    return cam;
  }
};

TEST_P(ScreenAdaptationTest, ShowsTheWholeDesignWidthWithSquarePixelsAndEdgesAtTheSafeEdges) {
  const Screen& s = GetParam();
  const engine::GameObject cam = fit(s);
  const engine::Camera& camera = *cam.getComponent<engine::Camera>();
  if (s.orthoHalfHeight > 0) {
    EXPECT_NEAR(camera.orthographicSize, s.orthoHalfHeight, 1e-3);
    EXPECT_NEAR(ScreenAdaptation::clip_height, s.clipHeight, 1e-4);
    EXPECT_NEAR(cam.position().y, s.cameraY, 1e-4);
    EXPECT_NEAR(CoordinateSystem::YRatio, s.yRatio, 1e-4);
  }
  // No stretch and no bar: the camera projects the screen's own shape, at one scale both ways.
  EXPECT_FLOAT_EQ(camera.aspect, static_cast<float>(s.w) / static_cast<float>(s.h));
  const float perPixel = 2 * camera.orthographicSize / static_cast<float>(s.h);
  EXPECT_NEAR(ScreenAdaptation::view_width, perPixel * static_cast<float>(s.w), 1e-4);
  EXPECT_NEAR(ScreenAdaptation::view_height, 2 * camera.orthographicSize, 1e-4);
  EXPECT_GE(ScreenAdaptation::view_width, CoordinateSystem::Game_Width - 1e-4);
  // The design area's top edge moved by the top shift is the safe band's top edge, and so at the
  // bottom: a notch or a gesture bar covers only what lies beyond.
  const float screenTop = cam.position().y + camera.orthographicSize;
  const float screenBottom = cam.position().y - camera.orthographicSize;
  EXPECT_NEAR(4 + ScreenAdaptation::EdgeShift(ScreenEdge::Top), screenTop - perPixel * static_cast<float>(s.insets.top), 1e-4);
  EXPECT_NEAR(-4 + ScreenAdaptation::EdgeShift(ScreenEdge::Bottom),
              screenBottom + perPixel * static_cast<float>(s.insets.bottom), 1e-4);
  // The safe band shows at least the design height but what a wider screen cuts at its bottom.
  const float band = 8 + ScreenAdaptation::EdgeShift(ScreenEdge::Top) - ScreenAdaptation::EdgeShift(ScreenEdge::Bottom);
  EXPECT_NEAR(band * 100, CoordinateSystem::Clip_height, 1e-2);
  if (ScreenAdaptation::clip_height < 0) {
    // Taller: the design area stands in the middle, what keeps to the centre does not move.
    EXPECT_FLOAT_EQ(ScreenAdaptation::EdgeShift(ScreenEdge::Centre), 0);
    EXPECT_NEAR(ScreenAdaptation::EdgeShift(ScreenEdge::Top), -ScreenAdaptation::EdgeShift(ScreenEdge::Bottom), 1e-6);
    EXPECT_NEAR(ScreenAdaptation::view_width, 4.8f, 1e-4);
  } else {
    // Wider: the moves the layouts have always made on such screens.
    EXPECT_FLOAT_EQ(ScreenAdaptation::EdgeShift(ScreenEdge::Top), 0);
    EXPECT_FLOAT_EQ(ScreenAdaptation::EdgeShift(ScreenEdge::Centre), ScreenAdaptation::clip_height);
    EXPECT_FLOAT_EQ(ScreenAdaptation::EdgeShift(ScreenEdge::Bottom), 2 * ScreenAdaptation::clip_height);
    EXPECT_FLOAT_EQ(ScreenAdaptation::EdgeShift(ScreenEdge::Bottom, 1.5f), 1.5f * ScreenAdaptation::clip_height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAdaptationTest,
    ::testing::Values(
        Screen{"design", 480, 800, 2, {}, 4, 0, 0, 1},
        Screen{"android4by3", 600, 800, 2, {}, 3.96694f, 0.033058f, 0.033058f, 800 / 793.388f},
        Screen{"ios2by3", 400, 600, 1, {}, 3.63636f, 0.363636f, 0.363636f, 800 / 727.2727f},
        Screen{"ios062", 620, 1000, 1, {}, 3.87097f, 0.129032f, 0.129032f, 800 / 774.1935f},
        Screen{"otherSquare", 800, 800, 0, {}, 3.47826f, 0.521739f, 0.521739f, 800 / 695.6522f},
        Screen{"nineBySixteen", 900, 1600, 2, {}, 4.26667f, -0.266667f, 0, 800 / 853.3333f},
        Screen{"phone", 1170, 2532, 2, {}, 5.19385f, -1.19385f, 0, 800 / 1038.769f},
        Screen{"phoneWithNotch", 1170, 2532, 2, {141, 0, 102, 0}, -1, 0, 0, 0},
        Screen{"designWithBars", 480, 880, 2, {50, 0, 30, 0}, -1, 0, 0, 0},
        Screen{"sideways", 2532, 1170, 2, {0, 141, 63, 141}, -1, 0, 0, 0},
        Screen{"desktopWide", 1280, 720, 2, {}, 3.96694f, 0.033058f, 0.033058f, 800 / 793.388f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameTest, AScreenOfNewShapeMovesTheCameraAndWhatFollowsTheEdgesAndBackWithoutDrift) {
  scene.setScreenSize(480, 800);
  engine::GameObject cam = scene.createObject("cam");
  cam.setPosition({0, 0, -10});
  cam.addComponent<engine::Camera>();
  auto& adaptation = cam.addComponent<ScreenAdaptation>();
  cam.addComponent<ScreenWatch>();
  adaptation.init();
  engine::GameObject page = scene.createObject("page");
  auto& layout = page.addComponent<AdapteInterface>();
  engine::GameObject top = scene.createObject("top", page), bottom = scene.createObject("bottom", page);
  top.setPosition({0, 3.6f, 0});
  bottom.setPosition({0, -3.6f, 0});
  layout.Follow(top, ScreenEdge::Top);
  layout.Follow(bottom, ScreenEdge::Bottom);
  frames(1);
  EXPECT_FLOAT_EQ(top.position().y, 3.6f);

  scene.setScreenSize(390, 844);
  frames(1);
  const float e = (480.0f * 844 / 390 - 800) / 200;  // world units the band reaches past the design area
  EXPECT_NEAR(top.position().y, 3.6f + e, 1e-4);
  EXPECT_NEAR(bottom.position().y, -3.6f - e, 1e-4);
  EXPECT_NEAR(cam.position().y, 0, 1e-5);

  scene.setScreenSize(1280, 720);
  frames(1);
  EXPECT_NEAR(cam.position().y, ScreenAdaptation::clip_height, 1e-5);
  EXPECT_NEAR(bottom.position().y, -3.6f + 2 * ScreenAdaptation::clip_height, 1e-5);
  EXPECT_GT(ScreenAdaptation::PageWidth(), 14);

  scene.setScreenSize(480, 800);
  frames(1);
  EXPECT_FLOAT_EQ(top.position().y, 3.6f);
  EXPECT_FLOAT_EQ(bottom.position().y, -3.6f);
  EXPECT_FLOAT_EQ(cam.position().y, 0);
  EXPECT_FLOAT_EQ(ScreenAdaptation::PageWidth(), 4.8f);
}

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
