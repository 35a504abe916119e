// The level backgrounds the build draws from the map records: one per map, big enough for the
// part the game shows, with the track visible along every path, and each map's packaged scene
// that continues it over the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/image.h"
#include "game/levels/LevelScene.h"
#include "game/maps/MapRecords.h"
#include "game/ui/ArtBands.h"

namespace {

struct P {
  double x, y;
};

// An empty text gives no parts, and a separator at the very end adds no empty part, while two in a
// row do give an empty one.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

// Keeps only entries with exactly the given number of fields; first is the field holding x, with y
// right after it. With 4 and 0, "300,400,45,0" gives (300, 400). A field that is not a number
// makes std::stod throw.
std::vector<P> points(const std::string& list, std::size_t fields, std::size_t first) {
  std::vector<P> out;
  for (const std::string& e : split(list, '|')) {
    const auto f = split(e, ',');
    if (f.size() == fields) out.push_back({std::stod(f[first]), std::stod(f[first + 1])});
  }
  return out;
}

// The first field chooses the path and the other two are the point, in list order. The result
// grows to the highest index met, so an index that is skipped leaves an empty path.
std::vector<std::vector<P>> paths(const std::string& list) {
  std::vector<std::vector<P>> out;
  for (const std::string& e : split(list, '|')) {
    const auto f = split(e, ',');
    if (f.size() != 3) continue;
    const auto k = static_cast<std::size_t>(std::stoi(f[0]));
    if (k >= out.size()) out.resize(k + 1);
    out[k].push_back({std::stod(f[1]), std::stod(f[2])});
  }
  return out;
}

// The point halfway by length, not by number of points. For (0,0), (10,0), (10,30) half of 40 is
// 20: the first segment uses 10, and the remaining 10 of 30 leads to (10,10). The path must not be
// empty, since the last point is the fallback.
P middle(const std::vector<P>& path) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  double left = total / 2;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double seg = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    // Segments of zero length are passed over, which keeps the division below from dividing by
    // zero.
    if (left <= seg && seg > 0) {
      const double t = left / seg;
      return {path[i - 1].x + (path[i].x - path[i - 1].x) * t, path[i - 1].y + (path[i].y - path[i - 1].y) * t};
    }
    left -= seg;
  }
  return path.back();
}

// Projects p onto each segment and keeps the smallest distance. Clamping t to 0..1 stops at the
// segment's ends, and a zero-length segment counts as its one point. With no segments at all the
// result is 1e9.
double distanceToPaths(P p, const std::vector<std::vector<P>>& all) {
  double best = 1e9;
  for (const auto& path : all) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      const P a = path[i - 1], b = path[i];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
      best = std::min(best, std::hypot(p.x - a.x - dx * t, p.y - a.y - dy * t));
    }
  }
  return best;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the picture pixels at the given design-space points.
Rgb mean(const engine::Image& img, const std::vector<P>& at, P origin) {
  Rgb sum;
  int n = 0;
  for (const P& p : at) {
    // Floor rather than a plain cast: a cast would turn -0.5 into 0 and count a point just outside
    // the picture as its first pixel.
    const int x = static_cast<int>(std::floor(p.x - origin.x)), y = static_cast<int>(std::floor(p.y - origin.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
    const uint32_t px = img.pixel(x, y);
    // Red is in the highest byte and alpha in the lowest, which is left out here.
    sum.r += (px >> 24) & 0xff;
    sum.g += (px >> 16) & 0xff;
    sum.b += (px >> 8) & 0xff;
    ++n;
  }
  // If no point fell inside the picture, the sum stays zero and the result is black.
  if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
  return sum;
}

const std::filesystem::path kHost = std::filesystem::path(PELORINTA_BUILD_RESOURCES) / "host/GameImages/Pelorinta";

TEST(MapBackgrounds, EveryMapHasItsPictureAtLeastAsBigAsTheShownPart) {
  ASSERT_EQ(game::MapKeys().size(), 26u);
  for (const std::string& key : game::MapKeys()) {
    const auto record = game::MakeLevelData(key);
    ASSERT_TRUE(record) << key;
    const auto img = engine::loadPng(kHost / (record->bgName + ".png"));
    ASSERT_TRUE(img) << key << ": no readable " << record->bgName << ".png";
    EXPECT_GE(img->width, record->Width) << key;
    EXPECT_GE(img->height, record->Heigh) << key;
  }
}

// The art generator picks a map's look by its bgIndex and stops the build on one it has no look for;
// two maps on one index would share a look.
TEST(MapBackgrounds, EachMapHasABackgroundIndexOfItsOwnFromZeroUp) {
  std::vector<int> indices;
  for (const std::string& key : game::MapKeys()) {
    const auto record = game::MakeLevelData(key);
    ASSERT_TRUE(record) << key;
    indices.push_back(record->bgIndex);
  }
  std::sort(indices.begin(), indices.end());
  for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i], static_cast<int>(i));
}

TEST(MapBackgrounds, TheGrooveShowsUnderTheMiddleOfEveryPath) {
  for (const std::string& key : game::MapKeys()) {
    const auto record = game::MakeLevelData(key);
    ASSERT_TRUE(record) << key;
    const auto img = engine::loadPng(kHost / (record->bgName + ".png"));
    ASSERT_TRUE(img) << key;
    // Any height beyond Heigh lies above the shown part. With a centre y of 400, Heigh 800 and a
    // picture 900 high, the origin's y is 400 - 400 - 100 = -100, so the shown part begins 100
    // rows down.
    const auto centre = points(record->bgPos, 2, 0);
    ASSERT_EQ(centre.size(), 1u) << key;
    // The shown part is the lower-left Width x Heigh of the picture, centred on bgPos.
    const P origin{centre[0].x - record->Width / 2.0, centre[0].y - record->Heigh / 2.0 - (img->height - record->Heigh)};
    const auto all = paths(record->paths);
    std::vector<P> keepOut = points(record->cannons, 4, 0);
    const auto coins = points(record->coins, 2, 0);
    keepOut.insert(keepOut.end(), coins.begin(), coins.end());
    for (std::size_t k = 0; k < all.size(); ++k) {
      const P m = middle(all[k]);
      std::vector<P> groove, around;
      // Averaging 5 x 5 points keeps a single odd pixel from deciding the groove's colour.
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) groove.push_back({m.x + dx, m.y + dy});
      // The scene near the track: a grid around the point, off every rim, shooter and coin place.
      for (double dy = -200; dy <= 200; dy += 8) {
        for (double dx = -200; dx <= 200; dx += 8) {
          const P q{m.x + dx, m.y + dy};
          const bool clear = std::none_of(keepOut.begin(), keepOut.end(),
                                          [&](P s) { return std::hypot(q.x - s.x, q.y - s.y) < 60; });
          if (clear && distanceToPaths(q, all) > 40) around.push_back(q);
        }
      }
      // An empty sample would average to black, and the colour comparison would then prove
      // nothing.
      ASSERT_FALSE(around.empty()) << key << " path " << k;
      const Rgb in = mean(*img, groove, origin), out = mean(*img, around, origin);
      // The straight-line distance between the two mean colours, with channels from 0 to 255.
      EXPECT_GT(std::hypot(in.r - out.r, in.g - out.g, in.b - out.b), 30)
          << key << " path " << k << ": groove colour (" << in.r << ", " << in.g << ", " << in.b
          << ") too close to the scene (" << out.r << ", " << out.g << ", " << out.b << ") at " << m.x << ", " << m.y;
    }
  }
}

const std::filesystem::path kResources = PELORINTA_BUILD_RESOURCES;

// The scene is centred on bgPos like the map's picture; with its wide part under it (drawn at
// half size) it must be opaque over every screen from 0.45 to 0.75 width to height, itself over
// the design area's screen, with a soft copy for the screens beyond; and its middle must be the
// map's picture itself, so that the picture lands on it without a seam.
TEST(MapBackgrounds, EachScenesCoversEveryScreenShapeAndItsMiddleIsTheMapPicture) {
  for (const std::string& key : game::MapKeys()) {
    const auto record = game::MakeLevelData(key);
    ASSERT_TRUE(record) << key;
    const std::string picture = game::LevelScenePicture(record->bgName);
    const auto scene = engine::loadPng(kResources / picture);
    const auto wide = engine::loadPng(kResources / game::ArtBands::WidePartOf(picture));
    const auto shown = engine::loadPng(kHost / (record->bgName + ".png"));
    ASSERT_TRUE(scene && wide && shown) << key;
    const P centre = points(record->bgPos, 2, 0).at(0);
    auto opaque = [&](const engine::Image& img, double scale, P design) {
      const double x = (design.x - centre.x) / scale + img.width / 2.0, y = (design.y - centre.y) / scale + img.height / 2.0;
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) return false;
      return (img.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xffu) == 0xffu;
    };
    auto alphaAt = [&](P design) { return opaque(*scene, 1, design) || opaque(*wide, 2, design) ? 255u : 0u; };
    int uncovered = 0;
    for (double y = 0.5; y < 800; y += 7) {
      for (double x = 0.5; x < 480; x += 7) uncovered += !opaque(*scene, 1, {x, y});
    }
    EXPECT_EQ(uncovered, 0) << key << ": the full-size part leaves part of the design area's screen to the wide one";
    // 480 units across 0.75 of the Android band's 793.4 at the widest, 480 / 0.45 high at the
    // tallest, around the design area's middle.
    const double halfW = 793.4 * 0.75 / 2, halfH = 480 / 0.45 / 2;
    std::vector<P> must;
    for (double y = 400 - halfH; y < 400 + halfH; y += 7) {
      for (double x = 240 - halfW; x < 240 + halfW; x += 7) must.push_back({x, y});
      must.push_back({240 + halfW - 0.5, y});
    }
    for (double x = 240 - halfW; x < 240 + halfW; x += 7) must.push_back({x, 400 + halfH - 0.5});
    int bare = 0;
    for (const P& p : must) bare += alphaAt(p) < 255;
    EXPECT_EQ(bare, 0) << key << ": the scene leaves part of a screen bare";
    EXPECT_TRUE(engine::loadPng(kResources / game::ArtBands::SoftCopyOf(game::LevelScenePicture(record->bgName))))
        << key << ": no soft copy";

    const int dx = (scene->width - shown->width) / 2, dy = (scene->height - shown->height) / 2;
    ASSERT_EQ(scene->width - shown->width, 2 * dx) << key;
    ASSERT_EQ(scene->height - shown->height, 2 * dy) << key;
    int differ = 0;
    for (int y = 0; y < shown->height; y += 5) {
      for (int x = 0; x < shown->width; x += 5) differ += shown->pixel(x, y) != scene->pixel(x + dx, y + dy);
    }
    EXPECT_EQ(differ, 0) << key << ": the map picture is not the middle of its scene";
  }
}

}  // namespace
