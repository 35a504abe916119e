/*
 * Decodes PNGs assembled byte by byte and WebPs written by libwebp, and checks both ways a decode
 * can end: a size with four bytes a pixel, or an error with no pixels at all. The limits come from
 * PictureLimits, either its defaults or values set by a test to sit just under what a picture
 * needs. Refusals are matched on part of their message, so a picture must fail for the expected
 * reason. pictureSize is checked apart, on only the first bytes of a file.
 */
#include "engine/platform/picture_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <webp/encode.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/png_bytes.h"

using namespace engine;
using ::testing::HasSubstr;

using namespace pelorinta::test::png;

TEST(PictureDecoder, DecodesAPictureUpToTheLargestSize) {
  auto small = decodePicture(png(3, 2));
  ASSERT_TRUE(small.ok()) << small.error;
  EXPECT_EQ(small.width, 3);
  EXPECT_EQ(small.height, 2);
  // 3 x 2 pixels of 4 bytes make 24, so bytes 20 to 23 are the last pixel; its colour must come
  // back as stored, not multiplied by its alpha of 0x40.
  ASSERT_EQ(small.rgba.size(), 24u);
  EXPECT_EQ(small.rgba[20], 0x10);
  EXPECT_EQ(small.rgba[23], 0x40);

  // An empty data chunk first (legal, and once undefined behaviour inside the decoder).
  std::string emptyFirst = png(3, 2);
  // Skips the 8 signature bytes and the 25 of the IHDR chunk (length 4, type 4, data 13, checksum
  // 4), which must stay first.
  emptyFirst.insert(8 + 25, chunk("IDAT", ""));
  auto same = decodePicture(emptyFirst);
  ASSERT_TRUE(same.ok()) << same.error;
  EXPECT_EQ(same.rgba, small.rgba);

  auto widest = decodePicture(png(4096, 1));
  ASSERT_TRUE(widest.ok()) << widest.error;
  EXPECT_EQ(widest.width, 4096);
}

// Each of these once hung the game, crashed it or took gigabytes; now each is a prompt error.
TEST(PictureDecoder, RefusesHostilePictures) {
  // Two rows are nearly whole pictures: "no IEND" lacks just the 12 bytes of its closing chunk,
  // and "short data" holds 9 bytes where 8 rows of 1 + 8 * 4 need 264.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"cut in a text chunk", cutInATextChunk(), "broken PNG"},
      {"declared huge", declaredHuge(), "30000 x 30000 is outside 1 x 1 to 4096 x 4096"},
      {"one too wide", kSignature + header(4097, 1), "is outside"},
      {"one too tall", kSignature + header(1, 4097), "is outside"},
      {"zero wide", kSignature + header(0, 5), "is outside"},
      {"no IEND", png(2, 2).substr(0, png(2, 2).size() - 12), "broken PNG"},
      {"short data", kSignature + header(8, 8) + chunk("IDAT", stored(std::string(9, '\0'))) + chunk("IEND", ""),
       "broken PNG"},
      {"not a PNG", "GIF89a not a picture", "not a PNG"},
      {"empty", "", "no bytes"},
  };
  for (const auto& c : cases) {
    auto result = decodePicture(c.bytes);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
    EXPECT_TRUE(result.rgba.empty()) << c.name;
  }
}

TEST(PictureDecoder, StaysWithinItsByteBudget) {
  const std::string picture = png(64, 64);
  // The pixels alone pass the header check; the work buffers then go over.
  auto tight = decodePicture(picture, PictureLimits{.byteBudget = 64 * 64 * 4 + 100});
  EXPECT_THAT(tight.error, HasSubstr("bytes to decode"));
  // 1000 bytes cannot hold even the 64 * 64 * 4 = 16384 of pixels, so this fails with a different
  // message from the budget above.
  auto tiny = decodePicture(picture, PictureLimits{.byteBudget = 1000});
  EXPECT_THAT(tiny.error, HasSubstr("needs more than"));
  EXPECT_TRUE(decodePicture(picture, PictureLimits{.byteBudget = 1 << 20}).ok());
}

namespace {

// A picture of w x h whose pixels all differ, as libwebp's encoder writes it.
std::string webp(int w, int h, bool lossless, std::vector<uint8_t>* pixels = nullptr) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Alpha is 255 throughout because libwebp's plain lossless call may change the colour under
  // fully clear pixels, which would spoil an exact comparison. The rest wraps at 256: byte 37 is
  // 259, stored as 3.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7);
  uint8_t* out = nullptr;
  const size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                               : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 80, &out);
  // Copied before WebPFree, since the encoder allocated the buffer and the string must outlive it.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  WebPFree(out);
  if (pixels) *pixels = std::move(rgba);
  return bytes;
}

}  // namespace

TEST(PictureDecoder, DecodesWebPAndReadsItsSizeFromTheHeader) {
  std::vector<uint8_t> pixels;
  const std::string lossless = webp(5, 3, true, &pixels);
  auto exact = decodePicture(lossless);
  ASSERT_TRUE(exact.ok()) << exact.error;
  EXPECT_EQ(exact.width, 5);
  EXPECT_EQ(exact.height, 3);
  EXPECT_EQ(exact.rgba, pixels);
  // Lossy coding changes the colours, so only the byte count is compared here.
  const std::string lossy = webp(40, 30, false);
  auto near = decodePicture(lossy);
  ASSERT_TRUE(near.ok()) << near.error;
  EXPECT_EQ(near.rgba.size(), 40u * 30u * 4u);

  EXPECT_EQ(pictureSize(lossless.substr(0, 64)), std::make_pair(5, 3));
  EXPECT_EQ(pictureSize(lossy.substr(0, 64)), std::make_pair(40, 30));
  EXPECT_EQ(pictureSize(png(7, 2).substr(0, 64)), std::make_pair(7, 2));
  EXPECT_EQ(pictureSize("RIFF\0\0\0\0WEBPVP8 "), std::make_pair(0, 0));
}

TEST(PictureDecoder, RefusesBrokenAndOversizedWebP) {
  const std::string good = webp(64, 64, false);
  // The first 30 bytes of a simple lossy file reach just past its width and height, so a readable
  // size alone must not pass as a picture. The last two rows use the whole file and fail on limits
  // alone: 63 is one less than its width, and the budget covers its 16384 bytes of pixels with
  // nothing over.
  const struct {
    const char* name;
    std::string bytes;
    PictureLimits limits;
    const char* error;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), {}, "broken WebP"},
      {"only its header", good.substr(0, 30), {}, "broken WebP"},
      {"too wide", good, {.maxWidth = 63}, "is outside"},
      {"over the budget", good, {.byteBudget = 64 * 64 * 4}, "needs more than"},
  };
  for (const auto& c : cases) {
    auto result = decodePicture(c.bytes, c.limits);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.error)) << c.name;
    EXPECT_TRUE(result.rgba.empty()) << c.name;
  }
}
