// The pictures a page shows under everything (the title menu's sea, the map pages, the level
// scenes, the plain floor) reach past the design area (480 x 800) far enough for screens from
// 0.45 to 0.75 width to height. Beyond that the game shows a soft copy, enlarged and dimmed:
// each such picture comes with <name>_soft.png, an eighth of its size and blurred.
#pragma once

#include "registry.h"

#include <string>

namespace gen {

inline constexpr int kPageArtW = 600;
inline constexpr int kPageArtH = 1068;
// Design point of the picture's top-left pixel, so the design area stands in its middle.
inline constexpr double kPageArtX = (480 - kPageArtW) / 2.0;
inline constexpr double kPageArtY = (800 - kPageArtH) / 2.0;

// Writes the soft copy of a drawn page picture saved as `relative`.
bool save_soft_copy(cairo_surface_t* drawn, const std::filesystem::path& root, const std::string& relative);

// A page picture drawn in design coordinates (the canvas is moved so that design point (0, 0)
// lands where the design area starts), with its soft copy.
struct RegisterPageArt {
    RegisterPageArt(std::string path, DrawFn draw);
};

}  // namespace gen
