// The pictures a page shows under everything (the title menu's sea, the map pages, the level
// scenes, the plain floor) reach past the design area (480 x 800) far enough for screens from
// 0.45 to 0.75 width to height, and come in three parts that keep the download small:
//   <name>.png       the part every screen shows, around the design area, at full size;
//   <name>_wide.png  the whole picture at half size, which the game lays under it, enlarged:
//                    only its part beyond the full-size one is ever seen, the rest is flat;
//   <name>_soft.png  the whole picture at an eighth of its size, blurred, which the game lays
//                    beside it, mirrored and dimmed, on screens wider or taller still.
#pragma once

#include "registry.h"

#include <string>

namespace gen {

inline constexpr int kPageArtW = 600;
inline constexpr int kPageArtH = 1068;
// Design point of the picture's top-left pixel, so the design area stands in its middle.
inline constexpr double kPageArtX = (480 - kPageArtW) / 2.0;
inline constexpr double kPageArtY = (800 - kPageArtH) / 2.0;

// Writes the three parts of a drawn page picture; `middle` is the full-size part.
bool save_page_art(cairo_surface_t* drawn, const std::filesystem::path& root, const std::string& relative,
                   const Crop& middle);

// A page picture drawn in design coordinates (the canvas is moved so that design point (0, 0)
// lands where the design area starts), its full-size part the design area.
struct RegisterPageArt {
    RegisterPageArt(std::string path, DrawFn draw);
};

}  // namespace gen
