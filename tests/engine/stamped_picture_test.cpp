// Pictures drawn once from stamps of another picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/stamped_picture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Draws a small picture from stamps of a half-opaque image and checks single pixels for tint,
// scaling, clipping and blending, then checks that a missing stamp file gives no picture.
TEST(StampedPicture, StampsAreTintedScaledAndBlendedByTheirAlphaOverTheGround) {
  const fs::path dir = fs::temp_directory_path() / ("pelorinta-stamp-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The resource folder is shared by the whole process, so the old one is kept and put back at the
  // end.
  const fs::path oldResources = files::resourceDir();
  files::setResourceDir(dir);
  // Left column opaque white, right column clear.
  Image half;
  half.width = half.height = 2;
  half.rgba = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
  ASSERT_TRUE(savePng(dir / "half.png", half));

  const Color red{1, 0, 0, 1};
  // A stamp is given by centre, size and tint. The first covers x 3 to 6, so the opaque column
  // fills 3 and 4.
  auto picture = stampedPicture(10, 10, red, "half.png",
                                {{{5, 5}, {4, 4}, {0.5f, 0.5f, 0.5f, 1}},
                                 {{10, 0}, {4, 4}, {1, 1, 1, 1}},       // overhangs the top right corner
                                 {{8, 2}, {2, 2}, {0, 1, 0, 0.5f}}});   // half transparent
  ASSERT_TRUE(picture);
  const Image& img = picture->image();
  EXPECT_EQ(img.pixel(3, 4), 0x808080FFu) << "the stamp's opaque half, tinted";
  EXPECT_EQ(img.pixel(6, 4), 0xFF0000FFu) << "its clear half shows the ground";
  EXPECT_EQ(img.pixel(9, 9), 0xFF0000FFu) << "outside every stamp";
  EXPECT_EQ(img.pixel(9, 0), 0xFFFFFFFFu) << "the part on the canvas of a stamp that overhangs it";
  // Green becomes 128 (0x80), and red keeps 255 - 128 = 127 (0x7F).
  EXPECT_EQ(img.pixel(7, 1), 0x7F8000FFu) << "green at alpha 128 over red";

  EXPECT_FALSE(stampedPicture(10, 10, red, "missing.png", {}));
  files::setResourceDir(oldResources);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
