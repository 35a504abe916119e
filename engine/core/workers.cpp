#include "engine/core/workers.h"

#include "engine/platform/backend.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::workers {
namespace {

class Pool {
 public:
  Pool() {
    // Leaves a core to the main thread; a handful is enough for a screen's pictures.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
  }

  // Jobs still queued at exit run first: a future waited on must never be abandoned.
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

bool fixed = true;

}  // namespace

bool available() { return threadsAvailable(); }

void setFixedArrival(bool on) { fixed = on; }
bool fixedArrival() { return fixed; }

void post(std::function<void()> job) {
  if (!threadsAvailable()) {
    job();
  } else {
    static Pool pool;
    pool.post(std::move(job));
  }
}

}  // namespace engine::workers
