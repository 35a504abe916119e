#include "engine/platform/picture_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// PNG files built byte by byte, so a test can declare any header over any data.
uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

std::string header(uint32_t w, uint32_t h) { return chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5)); }

// A zlib stream of stored blocks: no compression library needed.
std::string stored(const std::string& raw) {
  std::string out = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    out += static_cast<char>(at + n == raw.size() ? 1 : 0);
    out += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
            static_cast<char>((~n >> 8) & 0xFF)};
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  return out + be32((b << 16) | a);
}

// An RGBA picture whose every pixel is the same colour.
std::string png(uint32_t w, uint32_t h, const std::string& rgba = std::string("\x10\x20\x30\x40")) {
  std::string raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw += '\0';
    for (uint32_t x = 0; x < w; ++x) raw += rgba;
  }
  return kSignature + header(w, h) + chunk("IDAT", stored(raw)) + chunk("IEND", "");
}

}  // namespace

TEST(PictureDecoder, DecodesAPictureUpToTheLargestSize) {
  auto small = decodePicture(png(3, 2));
  ASSERT_TRUE(small.ok()) << small.error;
  EXPECT_EQ(small.width, 3);
  EXPECT_EQ(small.height, 2);
  ASSERT_EQ(small.rgba.size(), 24u);
  EXPECT_EQ(small.rgba[20], 0x10);
  EXPECT_EQ(small.rgba[23], 0x40);

  auto widest = decodePicture(png(4096, 1));
  ASSERT_TRUE(widest.ok()) << widest.error;
  EXPECT_EQ(widest.width, 4096);
}

// Each of these once hung the game, crashed it or took gigabytes; now each is a prompt error.
TEST(PictureDecoder, RefusesHostilePictures) {
  // Cut inside a text chunk: the old decoder re-read its last chunk for ever, printing warnings.
  const std::string cut = (kSignature + header(1, 1) + chunk("tEXt", "Comment" + std::string(1, '\0') +
                                                                  std::string(40, 'x')))
                              .substr(0, 61);
  // A header of 30000 x 30000 over a few bytes: the old decoder allocated 3.6 GB for it.
  const std::string huge = kSignature + header(30000, 30000) + chunk("IDAT", stored(std::string(10, '\0'))) +
                           chunk("IEND", "");
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"cut in a text chunk", cut, "broken PNG"},
      {"declared huge", huge, "30000 x 30000 is outside 1 x 1 to 4096 x 4096"},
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
  auto tiny = decodePicture(picture, PictureLimits{.byteBudget = 1000});
  EXPECT_THAT(tiny.error, HasSubstr("needs more than"));
  EXPECT_TRUE(decodePicture(picture, PictureLimits{.byteBudget = 1 << 20}).ok());
}
