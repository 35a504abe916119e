// asset_gen <output folder> [name filter]: draws every registered picture into the folder.
#include "registry.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace gen {
std::vector<Drawing>& drawings() {
    static std::vector<Drawing> all;
    return all;
}
}  // namespace gen

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [name filter]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string filter = argc > 2 ? argv[2] : "";

    int failures = 0;
    int written = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const gen::Drawing& d : gen::drawings()) {
        if (!filter.empty() && d.path.find(filter) == std::string::npos) continue;
        gen::Canvas canvas(d.width, d.height);
        d.draw(canvas);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "asset_gen: %s: cairo error: %s\n", d.path.c_str(),
                         cairo_status_to_string(cairo_status(canvas.cr())));
            ++failures;
            continue;
        }
        if (!gen::save_png(canvas.surface(), root, d.path)) {
            ++failures;
            continue;
        }
        ++written;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("asset_gen: wrote %d pictures to %s in %lld ms\n", written, root.string().c_str(), static_cast<long long>(ms));
    return failures == 0 ? 0 : 1;
}
