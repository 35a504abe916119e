#pragma once
// A few threads for pure work on bytes, such as decoding a picture. Everything the game does
// stays on the main thread: a job takes its inputs by value and hands its result back through
// the future, which only the main thread reads.
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace engine::workers {

// False where the platform has no threads: work posted then runs on the calling thread.
bool available();

// Replays (headless runs, scripts, tests) take a worker's result on a frame fixed in advance,
// waiting for it there if need be, so that they go the same on any machine; free play in a
// window takes it on the first frame after it is done, so that no frame waits. On by default.
void setFixedArrival(bool fixed);
bool fixedArrival();

// Queues `job` for a worker; where the platform has no threads (the browser build), it runs at
// once on the calling thread.
void post(std::function<void()> job);

template <class F>
auto run(F job) -> std::future<decltype(job())> {
  using Result = decltype(job());
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
  std::future<Result> result = task->get_future();
  post([task] { (*task)(); });
  return result;
}

}  // namespace engine::workers
