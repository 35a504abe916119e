// Every picture registers itself here; main() draws them all.
#pragma once

#include "canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gen {

using DrawFn = std::function<void(Canvas&)>;

// A part of a drawing saved as a picture of its own, e.g. the part a map record shows.
struct Crop {
    std::string path;
    int x, y, width, height;
};

struct Drawing {
    std::string path;  // relative to the resource folder, e.g. "ui/page_menu.png"
    int width;
    int height;
    DrawFn draw;
    std::vector<Crop> crops = {};
    // A page picture (page_art.h): saved as this part of the drawing at full size, with the
    // whole drawing around it at half size and its soft copy. Its path is not used.
    std::optional<Crop> page_art = std::nullopt;
};

// Function-local static so registration order across files does not matter.
std::vector<Drawing>& drawings();

struct Register {
    Register(std::string path, int width, int height, DrawFn draw) {
        drawings().push_back({std::move(path), width, height, std::move(draw)});
    }
};

// Pictures whose list comes from data: `add` appends them when the program starts, after
// static initialisation, so it may call into other libraries safely.
using AddFn = void (*)(std::vector<Drawing>&);
std::vector<AddFn>& later_drawings();

struct RegisterLater {
    explicit RegisterLater(AddFn add) { later_drawings().push_back(add); }
};

}  // namespace gen
