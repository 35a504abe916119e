/*
 * Publishes the stop deadline through an atomic and wakes pollers through a pipe.
 */
#include "server/stop_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace server {

StopSignal::StopSignal() : by_(Deadline::max().time_since_epoch().count()) {
  // Non-blocking, so a full pipe cannot hold up stopBy. Without a pipe the deadline still works,
  // and poll ignores the -1.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
}

StopSignal::~StopSignal() {
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void StopSignal::stopBy(Deadline by) {
  const Deadline::rep wanted = by.time_since_epoch().count();
  Deadline::rep now = by_.load();
  // Only ever moves the deadline earlier; a failed exchange reloads `now`, so a sooner stop set by
  // another thread wins.
  while (wanted < now && !by_.compare_exchange_weak(now, wanted)) {
  }
  // The deadline first: a waiter woken by the byte reads it.
  if (pipe_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(pipe_[1], &byte, 1);
  }
}

Deadline StopSignal::cap(Deadline deadline) const {
  return std::min(deadline, Deadline(Deadline::duration(by_.load())));
}

}  // namespace server
