#pragma once
// PNG files built byte by byte, so a test can declare any header over any data.
#include <algorithm>
#include <cstdint>
#include <string>

namespace pelorinta::test::png {

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

inline const std::string kSignature = "\x89PNG\r\n\x1a\n";

inline std::string header(uint32_t w, uint32_t h) { return chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5)); }

// A zlib stream of stored blocks: no compression library needed.
inline std::string stored(const std::string& raw) {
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
inline std::string png(uint32_t w, uint32_t h, const std::string& rgba = std::string("\x10\x20\x30\x40")) {
  std::string raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw += '\0';
    for (uint32_t x = 0; x < w; ++x) raw += rgba;
  }
  return kSignature + header(w, h) + chunk("IDAT", stored(raw)) + chunk("IEND", "");
}


// Cut inside a text chunk: the old decoder re-read its last chunk for ever, printing warnings.
inline std::string cutInATextChunk() {
  return (kSignature + header(1, 1) + chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(40, 'x'))).substr(0, 61);
}

// A header of 30000 x 30000 over a few bytes: the old decoder allocated 3.6 GB for it.
inline std::string declaredHuge() {
  return kSignature + header(30000, 30000) + chunk("IDAT", stored(std::string(10, '\0'))) + chunk("IEND", "");
}

}  // namespace pelorinta::test::png
