#pragma once
#include <atomic>
#include <chrono>

namespace server {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

// Set once the server stops: calls still waiting on the database end by the time it names
// instead of their own deadline. A waiter polls fd() beside its socket to hear of it at once.
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void stopBy(Deadline by);
  bool stopping() const { return by_.load() != Deadline::max().time_since_epoch().count(); }
  // `deadline`, or the stop's when that comes sooner.
  Deadline cap(Deadline deadline) const;
  // Readable once stopping.
  int fd() const { return pipe_[0]; }

 private:
  std::atomic<Deadline::rep> by_;
  int pipe_[2] = {-1, -1};
};

}  // namespace server
