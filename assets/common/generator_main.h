// The command line both generators share: <output folder> [name filter]. Each item names its
// output by `path`; `make(item, root)` writes it and tells whether that worked.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

template <class Item, class Make>
int runGenerator(const char* tool, const char* kind, int argc, char** argv, const std::vector<Item>& items,
                 Make make) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [name filter]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string filter = argc > 2 ? argv[2] : "";
    int failures = 0;
    int written = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Item& item : items) {
        if (!filter.empty() && item.path.find(filter) == std::string::npos) continue;
        if (make(item, root)) {
            ++written;
        } else {
            ++failures;
        }
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: wrote %d %s to %s in %lld ms\n", tool, written, kind, root.string().c_str(),
                static_cast<long long>(ms));
    return failures == 0 ? 0 : 1;
}
