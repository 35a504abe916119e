#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/allocations.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/render/components.h"
#include "engine/render/draw.h"
#include "engine/render/pictures.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;
// 0.2, 0.4 and 0.6 of 255 are 0x33, 0x66 and 0x99.
constexpr uint32_t kClear = 0x336699FF;  // the camera background below

Image solid(int w, int h, uint32_t rgba) {
  Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i) {
    // Goes from the top byte down, so 0xFF0000FF is stored as 255, 0, 0, 255.
    for (int shift : {24, 16, 8, 0}) img.rgba.push_back(static_cast<uint8_t>(rgba >> shift));
  }
  return img;
}

// Red, green on top; blue, white below.
Image sheet() {
  Image img;
  img.width = img.height = 2;
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  return img;
}

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
  // Each channel gets the tolerance by itself, since blending may round either way: half of 255
  // can come out as 127 or 128.
  for (int shift : {24, 16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "got %08X, want %08X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// 240 x 400 pixels over a 4.8 x 8 world: 50 pixels per world unit, world origin at (120, 200).
class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before the platform starts SDL, so that no display is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() / ("pelorinta-render-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    oldResources_ = files::resourceDir();
    files::setResourceDir(dir_);
    ASSERT_TRUE(savePng(dir_ / "red.png", solid(4, 4, kRed)));
    ASSERT_TRUE(savePng(dir_ / "blue.png", solid(4, 4, kBlue)));
    ASSERT_TRUE(savePng(dir_ / "white.png", solid(4, 4, kWhite)));
    ASSERT_TRUE(savePng(dir_ / "bar.png", solid(8, 2, kWhite)));
    ASSERT_TRUE(savePng(dir_ / "sheet.png", sheet()));

    std::string error;
    platform_ = Platform::create(Backend::Offscreen, 240, 400, "test", error);
    ASSERT_TRUE(platform_) << error;
    scene_.setScreenSize(platform_->target().width(), platform_->target().height());
    scene_.setRenderTarget(&platform_->target());
    // Listed from back to front, with "Default" in the middle so that a case can go below it or
    // above it.
    scene_.setSortingLayers({"Back", "Default", "Front"});
    auto& cam = scene_.createObject("camera").addComponent<Camera>();
    // Half the height of the view, so 8 world units fill 400 pixels. The aspect of 0.6 matches 240
    // / 400.
    cam.orthographicSize = 4;
    cam.aspect = 0.6f;
    cam.background = {0.2f, 0.4f, 0.6f, 1};
  }

  void TearDown() override {
    // The scene outlives the platform, so it must let go of the target before the platform is
    // destroyed.
    scene_.setRenderTarget(nullptr);
    platform_.reset();
    files::setResourceDir(oldResources_);
    fs::remove_all(dir_);
  }

  // One texture pixel is 0.01 world units at scale 1. At the default scale a picture 4 pixels wide
  // therefore covers 0.4 units, or 20 screen pixels. The reference is good only until the object
  // is destroyed.
  Renderer& sprite(const std::string& texture, Vec3 at, float scale = 10) {
    GameObject o = scene_.createObject(texture);
    o.setPosition(at);
    o.setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<Renderer>();
    int w = 0, h = 0;
    EXPECT_TRUE(platform_->target().textureSize(texture, w, h)) << texture;
    r.sprite = {texture, 0, 0, w, h, {0.5f, 0.5f}};
    return r;
  }

  // Destroyed objects stay until the end of the next frame, so they are hidden first.
  static void remove(Renderer& r) {
    r.gameObject().setActive(false);
    r.gameObject().destroy();
  }

  // Goes through the screenshot file, so saving and loading are tested on the way. If loading
  // fails, the test is marked as failed and gets an empty image.
  Image frame() {
    scene_.step();
    const fs::path shot = dir_ / "shot.png";
    EXPECT_TRUE(platform_->target().saveScreenshot(shot.string()));
    auto img = loadPng(shot);
    EXPECT_TRUE(img);
    return img ? *img : Image{};
  }

  Scene scene_;
  std::unique_ptr<Platform> platform_;
  fs::path dir_, oldResources_;
};

struct Probe {
  int x, y;
  uint32_t rgba;
};

struct SpriteCase {
  const char* what;
  std::string texture;
  SpriteFrame frame;  // empty texture: the whole picture, centred
  Vec3 at;
  float scale, rotation;
  Color color;
  bool flipX;
  std::vector<Probe> probes;
};

TEST_F(Offscreen, SpritesLandWhereTheCameraPutsThem) {
  // World (1, 1) is pixel (170, 150), so the top-left pivot case covers 170 to 190 by 150 to 170.
  // The bar is 40 x 10 pixels and, turned about its left end, covers x 115 to 125 and y 160 to
  // 200. Half transparent white over the background averages each channel: (255 + 51) / 2 = 153,
  // which is 0x99.
  const SpriteCase cases[] = {
      {"centred 20 px square", "red.png", {}, {0, 0, 0}, 10, 0, {}, false,
       {{120, 200, kRed}, {112, 192, kRed}, {127, 207, kRed}, {107, 200, kClear}, {133, 200, kClear}, {5, 5, kClear}}},
      {"top-left pivot", "red.png", {"red.png", 0, 0, 4, 4, {0, 0}}, {1, 1, 0}, 10, 0, {}, false,
       {{180, 160, kRed}, {172, 152, kRed}, {167, 160, kClear}, {180, 147, kClear}, {193, 160, kClear}}},
      {"turned a quarter anticlockwise about its left end", "bar.png", {"bar.png", 0, 0, 8, 2, {0, 0.5f}},
       {0, 0, 0}, 10, 90, {}, false,
       {{120, 170, kWhite}, {120, 190, kWhite}, {120, 210, kClear}, {140, 200, kClear}, {100, 200, kClear}}},
      {"tinted", "white.png", {}, {0, 0, 0}, 10, 0, {0, 1, 0, 1}, false, {{120, 200, kGreen}}},
      {"a coloured picture tinted", "red.png", {}, {0, 0, 0}, 10, 0, {0.5f, 1, 1, 1}, false, {{120, 200, 0x800000FF}}},
      {"an opaque picture half transparent", "sheet.png", {}, {0, 0, 0}, 10, 0, {1, 1, 1, 0.5f}, false,
       {{115, 195, 0x99334CFF}}},
      {"half transparent", "white.png", {}, {0, 0, 0}, 10, 0, {1, 1, 1, 0.5f}, false,
       {{120, 200, 0x99B2CCFF}}},
      {"region of a sheet, mirrored", "sheet.png", {"sheet.png", 0, 0, 2, 1, {0.5f, 0.5f}}, {0, 0, 0}, 20, 0, {},
       true, {{114, 200, kGreen}, {126, 200, kRed}}},
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer& r = sprite(c.texture, c.at, c.scale);
    // Replaces the whole-picture frame that sprite() has set.
    if (!c.frame.texture.empty()) r.sprite = c.frame;
    r.material().color = c.color;
    r.flipX = c.flipX;
    r.gameObject().setRotation(c.rotation);
    const Image img = frame();
    for (const Probe& p : c.probes) EXPECT_TRUE(near(img.pixel(p.x, p.y), p.rgba)) << p.x << "," << p.y;
    remove(r);
  }
}

struct OrderCase {
  const char* what;
  std::string layerA;
  int orderA;
  float zA;
  std::string layerB;
  int orderB;
  float zB;
  uint32_t top;
};

// A (red) is always earlier in the tree than B (blue); both cover the centre.
TEST_F(Offscreen, LayerThenOrderThenDepthThenTreeDecideWhatIsOnTop) {
  // The first case is the baseline: with all else equal the later blue sprite wins, so a red
  // result must come from the field that its case changes.
  const OrderCase cases[] = {
      {"tree order", "Default", 0, 0, "Default", 0, 0, kBlue},
      {"later layer", "Front", 0, 0, "Default", 0, 0, kRed},
      {"layer beats order", "Back", 100, 0, "Default", -5, 0, kBlue},
      {"order in layer", "Default", 5, 0, "Default", 0, 0, kRed},
      {"farther is below", "Default", 0, 0, "Default", 0, 5, kRed},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Renderer& a = sprite("red.png", {0, 0, c.zA});
    // Moved 5 pixels to the right, so blue covers x 115 to 135 and red 110 to 130; the probe at
    // 122 lies in both.
    Renderer& b = sprite("blue.png", {0.1f, 0, c.zB});
    a.sortingLayer = c.layerA;
    a.orderInLayer = c.orderA;
    b.sortingLayer = c.layerB;
    b.orderInLayer = c.orderB;
    const Image img = frame();
    EXPECT_TRUE(near(img.pixel(122, 200), c.top));
    remove(a);
    remove(b);
  }
}

TEST_F(Offscreen, MeshTextureOffsetPicksTheQuarterCountedFromBottomLeft) {
  int w = 0, h = 0;
  ASSERT_TRUE(platform_->target().textureSize("sheet.png", w, h));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  // Offsets count from the bottom left while image rows run from the top, so (0, 0) picks blue,
  // the first pixel of the second row.
  const std::pair<Vec2, uint32_t> cases[] = {
      {{0, 0}, kBlue}, {{0.5f, 0}, kWhite}, {{0, 0.5f}, kRed}, {{0.5f, 0.5f}, kGreen}};
  GameObject o = scene_.createObject("sheet");
  auto& r = o.addComponent<Renderer>();
  r.kind = Renderer::Kind::Mesh;
  // One world unit is 50 pixels, so the mesh covers x 95 to 145 and y 175 to 225. The probes take
  // its centre, a spot near its lower left corner and a point just outside.
  r.meshSize = {1, 1};
  r.material().mainTexture = "sheet.png";
  r.material().textureScale = {0.5f, 0.5f};
  for (const auto& [offset, colour] : cases) {
    r.material().textureOffset = offset;
    const Image img = frame();
    SCOPED_TRACE(::testing::Message() << offset.x << "," << offset.y);
    EXPECT_TRUE(near(img.pixel(120, 200), colour));
    EXPECT_TRUE(near(img.pixel(100, 220), colour));
    EXPECT_TRUE(near(img.pixel(150, 200), kClear));
  }
}

TEST_F(Offscreen, MissingTextureIsReportedOnceAndSkipped) {
  std::vector<std::string> errors;
  // The sink writes into a local vector, so the old one must be back before the test returns.
  auto old = log::setSink([&](log::Level level, std::string_view text) {
    if (level == log::Level::Error) errors.emplace_back(text);
  });
  GameObject ghost = scene_.createObject("ghost");
  ghost.addComponent<Renderer>().sprite = {"nope.png", 0, 0, 4, 4, {0.5f, 0.5f}};
  GameObject escape = scene_.createObject("escape");
  escape.addComponent<Renderer>().sprite = {"../red.png", 0, 0, 4, 4, {0.5f, 0.5f}};
  sprite("red.png", {1, 0, 0});
  // A second frame follows, so two errors in total mean one for each bad name and not one for each
  // draw.
  scene_.step();
  const Image img = frame();
  log::setSink(old);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_TRUE(near(img.pixel(170, 200), kRed));
  EXPECT_TRUE(near(img.pixel(120, 200), kClear));
}

TEST_F(Offscreen, ScreenshotShowsTheLastFinishedFrame) {
  // No frame has been finished yet, so there is nothing to save.
  EXPECT_FALSE(platform_->target().saveScreenshot((dir_ / "early.png").string()));
  Renderer& r = sprite("red.png", {-1, 0, 0});
  scene_.step();
  // The first frame showed red around x 70. Finding it at 170 and not at 70 proves that the
  // screenshot is not one frame behind.
  r.gameObject().setPosition({1, 0, 0});
  const Image img = frame();
  EXPECT_EQ(img.width, 240);
  EXPECT_EQ(img.height, 400);
  EXPECT_TRUE(near(img.pixel(70, 200), kClear));
  EXPECT_TRUE(near(img.pixel(170, 200), kRed));
  EXPECT_TRUE(platform_->pumpEvents(scene_));
}

TEST_F(Offscreen, RunTimePictureDrawsWhileARendererHoldsIt) {
  auto png = encodePng(sheet());
  ASSERT_TRUE(png);
  std::shared_ptr<const Picture> picture = Picture::fromPng(*png);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(Picture::fromPng("not a picture"));
  EXPECT_EQ(picture->width(), 2);
  const std::string name = picture->texture();
  ASSERT_TRUE(runtimePicture(name));

  GameObject o = scene_.createObject("downloaded");
  o.setLocalScale({20, 20, 1});
  auto& r = o.addComponent<Renderer>();
  // Rows of a frame count from the top, unlike the mesh texture offset.
  r.sprite = picture->frame({0.5f, 0.5f}, 0, 1, 2, 1);  // the lower row: blue, white
  r.picture = picture;
  // Drops the test's own handle, so the next frame shows that the renderer's handle alone keeps
  // the picture drawable.
  picture.reset();
  const Image img = frame();
  EXPECT_TRUE(near(img.pixel(114, 200), kBlue));
  EXPECT_TRUE(near(img.pixel(126, 200), kWhite));

  // The renderer held the last handle; once it is gone, so is the picture.
  remove(r);
  // The hidden object is destroyed at the end of this frame and takes the last handle with it.
  frame();
  EXPECT_FALSE(runtimePicture(name));
  // Runs the render target once more now that the picture has gone.
  frame();
}

// A picture announced by its frame is decoded by a worker before its first draw; only one set
// up by hand is decoded by the draw itself. Both show their pixels.
TEST_F(Offscreen, AnnouncedPicturesAreDecodedBeforeTheirFirstDraw) {
  const long before = picturesPreparedOnDraw();
  GameObject announced = scene_.createObject("announced");
  announced.setLocalScale({10, 10, 1});
  announced.addComponent<Renderer>().sprite = pictureFrame("red.png");
  GameObject byHand = scene_.createObject("byHand");
  byHand.setPosition({1, 0, 0});
  byHand.setLocalScale({10, 10, 1});
  byHand.addComponent<Renderer>().sprite = {"blue.png", 0, 0, 4, 4, {0.5f, 0.5f}};
  const Image img = frame();
  EXPECT_EQ(picturesPreparedOnDraw() - before, 1);
  EXPECT_TRUE(near(img.pixel(120, 200), kRed));
  EXPECT_TRUE(near(img.pixel(170, 200), kBlue));
}

// Pictures announced before there is any target (while a window comes up) are decoded then,
// and the target made after draws them without decoding them again.
TEST_F(Offscreen, PicturesAnnouncedBeforeTheTargetAreReadyForIt) {
  scene_.setRenderTarget(nullptr);
  platform_.reset();
  decodePicturesBeforeTarget();
  warmPicture("blue.png");
  std::string error;
  platform_ = Platform::create(Backend::Offscreen, 240, 400, "test", error);
  ASSERT_TRUE(platform_) << error;
  scene_.setRenderTarget(&platform_->target());
  const long before = picturesPreparedOnDraw();
  GameObject byHand = scene_.createObject("byHand");
  byHand.setLocalScale({10, 10, 1});
  byHand.addComponent<Renderer>().sprite = {"blue.png", 0, 0, 4, 4, {0.5f, 0.5f}};
  const Image img = frame();
  EXPECT_EQ(picturesPreparedOnDraw() - before, 0);
  EXPECT_TRUE(near(img.pixel(120, 200), kBlue));
}

// A run-time picture decoded on a worker is made ready for drawing there too, so the frame that
// first shows it only uploads it; one made on the main thread is converted by its first draw.
TEST_F(Offscreen, WorkerDecodedPicturesAreReadyForTheirFirstDraw) {
  auto png = encodePng(sheet());
  ASSERT_TRUE(png);
  PendingPicture pending(std::make_shared<const std::string>(*png));
  const std::shared_ptr<const Picture> fromWorker = pending.take();
  const std::shared_ptr<const Picture> onMainThread = Picture::fromPng(*png);
  ASSERT_TRUE(fromWorker && onMainThread);
  for (const auto& [picture, preparedOnDraw] : {std::pair{fromWorker, 0L}, std::pair{onMainThread, 1L}}) {
    const long before = picturesPreparedOnDraw();
    GameObject o = scene_.createObject("downloaded");
    o.setLocalScale({20, 20, 1});
    auto& r = o.addComponent<Renderer>();
    r.sprite = picture->frame({0.5f, 0.5f}, 0, 1, 2, 1);  // the lower row: blue, white
    r.picture = picture;
    const Image img = frame();
    EXPECT_EQ(picturesPreparedOnDraw() - before, preparedOnDraw);
    EXPECT_TRUE(near(img.pixel(114, 200), kBlue));
    EXPECT_TRUE(near(img.pixel(126, 200), kWhite));
    remove(r);
  }
}

// The software renderer's turned sprites are kept after their first frame: the kept copies must
// land exactly where, and as, SDL's own turn put them, tinted, faded, flipped or scaled.
TEST_F(Offscreen, KeptTurnsDrawAsTheRenderersOwnTurn) {
  Image arrow;
  arrow.width = 13;
  arrow.height = 7;
  for (int y = 0; y < arrow.height; ++y) {
    for (int x = 0; x < arrow.width; ++x) {
      const auto v = static_cast<uint8_t>(x * 19), a = static_cast<uint8_t>(x == 0 ? 0 : 255 - y * 30);
      arrow.rgba.insert(arrow.rgba.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(y * 36), a});
    }
  }
  ASSERT_TRUE(savePng(dir_ / "arrow.png", arrow));
  struct Turned {
    float x, y, scale, degrees;
    Color color;
    bool flipX;
  };
  const Turned turned[] = {
      {-1.03f, 2.11f, 1, 33, {1, 1, 1, 1}, false},         {0.517f, 2.3f, 1, -120, {1, 0.5f, 0.2f, 1}, false},
      {-0.61f, 0.37f, 1.7f, 71, {1, 1, 1, 0.45f}, false},  {1.2f, 0.9f, 1, 90, {1, 1, 1, 1}, true},
      {-1.5f, -1.13f, 0.6f, 200, {0.3f, 1, 1, 0.8f}, true}, {0.7f, -2.5f, 1, 359.5f, {1, 1, 1, 1}, false},
  };
  for (const Turned& t : turned) {
    Renderer& r = sprite("arrow.png", {t.x, t.y, 0}, t.scale);
    r.gameObject().setRotation(t.degrees);
    r.material().color = t.color;
    r.flipX = t.flipX;
  }
  // Kept once they have held for a few frames (well under a second).
  const Image byRenderer = frame();
  for (int i = 0; i < 30; ++i) {
    const Image kept = frame();
    ASSERT_EQ(kept.rgba, byRenderer.rgba) << "frame " << i + 2;
  }
}

// Drawing a warm scene allocates nothing, ours or SDL's, in either back end: full-screen opaque
// pictures a hair short of whole pixels must not take the scaled path (a temporary surface a
// frame), blended or turned sprites neither, and the window keeps last frame's draw list in place.
TEST(DrawnFrame, AWarmFrameAllocatesNothing) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("pelorinta-alloc-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path oldResources = files::resourceDir();
  files::setResourceDir(dir);
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "game");
  // Names too long to live inside a string, so a copied name would allocate.
  Image scenery = solid(485, 816, kBlue);
  scenery.rgba[0] = 200;  // not one colour, which would be drawn as a fill
  ASSERT_TRUE(savePng(dir / "scenes/a_whole_screen_scene.png", scenery));
  ASSERT_TRUE(savePng(dir / "game/a_half_clear_ball.png", solid(36, 36, 0xFF000080)));
  for (const Backend backend : {Backend::Offscreen, Backend::Window}) {
    std::string error;
    auto platform = Platform::create(backend, 480, 800, "test", error);
    ASSERT_TRUE(platform) << error;
    Scene scene;
    scene.setScreenSize(480, 800);
    scene.setRenderTarget(&platform->target());
    auto& cam = scene.createObject("camera").addComponent<Camera>();
    cam.orthographicSize = 4;
    cam.aspect = 0.6f;
    scene.createObject("scene").addComponent<Renderer>().sprite = pictureFrame("scenes/a_whole_screen_scene.png");
    for (int i = 0; i < 20; ++i) {
      GameObject ball = scene.createObject("ball");
      ball.setPosition({-2 + 0.2f * static_cast<float>(i), 1, 0});
      // Some turned: the software renderer turns a sprite into a fresh surface each draw.
      if (i % 4 == 0) ball.setRotation(static_cast<float>(i) * 7.5f);
      ball.addComponent<Renderer>().sprite = pictureFrame("game/a_half_clear_ball.png");
    }
    scene.step();
    // A turn is kept once it has held for a few frames (well under a second).
    for (int i = 0; i < 30; ++i) drawScene(scene, platform->target());
    const long ours = bench::allocations(), sdl = sdlAllocations();
    drawScene(scene, platform->target());
    EXPECT_EQ(bench::allocations() - ours, 0) << (backend == Backend::Window ? "window" : "offscreen");
    EXPECT_EQ(sdlAllocations() - sdl, 0) << (backend == Backend::Window ? "window" : "offscreen");
    scene.setRenderTarget(nullptr);
  }
  files::setResourceDir(oldResources);
  fs::remove_all(dir);
}

TEST(NoBackend, DrawsNothingAndNeedsNoSdl) {
  std::string error;
  auto p = Platform::create(Backend::None, 320, 200, "", error);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->target().width(), 320);
  Scene scene;
  EXPECT_TRUE(p->pumpEvents(scene));
  EXPECT_FALSE(p->target().saveScreenshot("/nonexistent/x.png"));
  // A width of zero is refused with a null result and a reason in error.
  EXPECT_FALSE(Platform::create(Backend::Offscreen, 0, 10, "", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
