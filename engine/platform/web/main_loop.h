#pragma once
#include <cstddef>
#include <functional>

namespace engine::web {

// Calls `frame` once per animation frame of the browser (the display's own rate: 60, 90 or
// 120 Hz) until it returns false; `ended` is then told once. main() returns at once: the page
// keeps the program alive.
void runOnAnimationFrames(std::function<bool()> frame, std::function<void()> ended);

// Milliseconds each of the latest frames took (at most kFrameCostsKept), oldest first.
inline constexpr size_t kFrameCostsKept = 4096;
size_t frameCostCount();
double frameCost(size_t index);

}  // namespace engine::web
