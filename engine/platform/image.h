#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in memory, 8-bit RGBA rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
};

// Through the bounded decoder: any bytes, from any host or cache, end in a picture or nothing.
std::optional<Image> decodePng(const std::string& bytes);
std::optional<Image> loadPng(const std::filesystem::path& file);
std::optional<std::string> encodePng(const Image& image);
bool savePng(const std::filesystem::path& file, const Image& image);

}  // namespace engine
