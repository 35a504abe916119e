// The command line both generators share: <output folder> [name filter]. Each item names its
// output by `path`; `make(item, root)` writes it and tells whether that worked. With more than one
// worker the items are made side by side, so `make` must not share state between items.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

template <class Item, class Make>
int runGenerator(const char* tool, const char* kind, int argc, char** argv, const std::vector<Item>& items,
                 Make make, unsigned workers = 1) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [name filter]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string filter = argc > 2 ? argv[2] : "";
    std::atomic<int> failures = 0;
    std::atomic<int> written = 0;
    std::atomic<std::size_t> next = 0;
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        for (std::size_t i = next++; i < items.size(); i = next++) {
            const Item& item = items[i];
            if (!filter.empty() && item.path.find(filter) == std::string::npos) continue;
            if (make(item, root)) {
                ++written;
            } else {
                ++failures;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < std::max(1u, workers); ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: wrote %d %s to %s in %lld ms\n", tool, written.load(), kind, root.string().c_str(),
                static_cast<long long>(ms));
    return failures == 0 ? 0 : 1;
}
