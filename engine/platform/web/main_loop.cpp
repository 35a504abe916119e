/*
 * Drives the game from the browser's animation frames and times each one. The callbacks and
 * timings sit in one static Loop, because Emscripten's main loop takes a plain function pointer;
 * starting again replaces both callbacks.
 */
#include "engine/platform/web/main_loop.h"

#include <emscripten.h>

#include <utility>
#include <vector>

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> ended;
  std::vector<double> costs;
  size_t next = 0;  // where the next cost goes once the ring is full
};

Loop& loop() {
  static Loop l;
  return l;
}

void onAnimationFrame() {
  Loop& l = loop();
  const double start = emscripten_get_now();
  const bool more = l.frame();
  const double cost = emscripten_get_now() - start;
  if (l.costs.size() < engine::web::kFrameCostsKept) {
    l.costs.push_back(cost);
  } else {
    l.costs[l.next] = cost;
    l.next = (l.next + 1) % l.costs.size();
  }
  if (more) return;
  // The loop is cancelled before ended runs, so no further frame follows it.
  emscripten_cancel_main_loop();
  if (l.ended) l.ended();
}

}  // namespace

namespace engine::web {

void runOnAnimationFrames(std::function<bool()> frame, std::function<void()> ended) {
  loop().frame = std::move(frame);
  loop().ended = std::move(ended);
  // 0 frames a second: the browser's requestAnimationFrame paces the loop.
  emscripten_set_main_loop(onAnimationFrame, 0, 0);
}

size_t frameCostCount() { return loop().costs.size(); }

double frameCost(size_t index) {
  const Loop& l = loop();
  // Once the ring is full, next points at the oldest cost: after 4098 frames it is 2, so index 0
  // reads slot 2. Before that next is 0 and indices map directly.
  return index < l.costs.size() ? l.costs[(l.next + index) % l.costs.size()] : 0.0;
}

}  // namespace engine::web
