#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "server/exchange.h"
#include "server/save_store.h"

namespace server {

// Counts kept for GET /metrics: requests by exchange and HTTP status, their latency, the saves
// kept. Safe from any thread; recording is a few relaxed atomic additions.
class Metrics {
 public:
  // A save answered with success is a save merged.
  void record(Exchange exchange, int status, std::chrono::nanoseconds took);

  // What the server holds at the moment of the scrape.
  struct Gauges {
    std::optional<PoolUse> pool;
    int openConnections = 0;
    uint64_t refusedConnections = 0;
  };
  // The Prometheus text format (version 0.0.4).
  std::string text(const Gauges& now) const;

 private:
  // Upper bounds of the latency buckets, in seconds; one more bucket holds the rest.
  static constexpr std::array<double, 14> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                     0.1,    0.25,  0.5,    1,     2.5,   5,     10};
  static constexpr int kStatuses = 600;  // indexed by the status itself

  struct PerExchange {
    std::array<std::atomic<uint64_t>, kStatuses> byStatus{};
    std::array<std::atomic<uint64_t>, kBounds.size() + 1> inBucket{};
    std::atomic<uint64_t> nanoseconds = 0;
  };
  std::array<PerExchange, kExchangeCount> exchanges_{};
  std::atomic<uint64_t> savesKept_ = 0;
};

}  // namespace server
