// Every picture registers itself here; main() draws them all.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace gen {

using DrawFn = void (*)(Canvas&);

struct Drawing {
    std::string path;  // relative to the resource folder, e.g. "ui/page_menu.png"
    int width;
    int height;
    DrawFn draw;
};

// Function-local static so registration order across files does not matter.
std::vector<Drawing>& drawings();

struct Register {
    Register(std::string path, int width, int height, DrawFn draw) {
        drawings().push_back({std::move(path), width, height, draw});
    }
};

}  // namespace gen
