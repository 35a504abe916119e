/*
 * Counts answered requests in relaxed atomics and renders them on demand as Prometheus text,
 * together with gauges the caller passes in. Recording touches one exchange's slot of a shared
 * array: a status counter, one latency bucket and a sum of nanoseconds. The adding up is left to
 * the scrape, which reads the same counters. No lock is taken, so a scrape that overlaps recording
 * may show a request in one series and not yet in another.
 */
#include "server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace server {
namespace {

// Seventeen significant digits let a double read back exactly, while whole counts still print
// without a decimal point.
void line(std::string& out, const std::string& series, double value) {
  char number[32];
  std::snprintf(number, sizeof(number), "%.17g", value);
  out += series + " " + number + "\n";
}

void heading(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

// %g keeps the label short: 0.0005 stays "0.0005", where the %.17g of line() would print its
// binary rounding too.
std::string bound(double seconds) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", seconds);
  return text;
}

}  // namespace

void Metrics::record(Exchange exchange, int status, std::chrono::nanoseconds took) {
  PerExchange& e = exchanges_[static_cast<size_t>(exchange)];
  // A status outside the table is counted at its nearest end, so 700 lands in 599 and -1 in 0, and
  // the index stays in range.
  e.byStatus[static_cast<size_t>(std::clamp(status, 0, kStatuses - 1))].fetch_add(1, std::memory_order_relaxed);
  const double seconds = std::chrono::duration<double>(took).count();
  // Finds the first bound not below the time, so a bound belongs to its own bucket, as "le"
  // demands: 0.003 s and exactly 0.005 s both go to bucket 3. Above 10 s the search ends at index
  // 14, the extra bucket.
  const size_t bucket = static_cast<size_t>(std::lower_bound(kBounds.begin(), kBounds.end(), seconds) - kBounds.begin());
  e.inBucket[bucket].fetch_add(1, std::memory_order_relaxed);
  // A negative duration adds nothing; cast to unsigned it would add an enormous number.
  e.nanoseconds.fetch_add(static_cast<uint64_t>(std::max<int64_t>(0, took.count())), std::memory_order_relaxed);
  if (exchange == Exchange::Save && status == 200) savesKept_.fetch_add(1, std::memory_order_relaxed);
}

std::string Metrics::text(const Gauges& now) const {
  std::string out;
  heading(out, "pelorinta_requests_total", "counter", "Requests answered, by exchange and HTTP status.");
  for (size_t x = 0; x < kExchangeCount; ++x) {
    for (int status = 0; status < kStatuses; ++status) {
      const uint64_t n = exchanges_[x].byStatus[static_cast<size_t>(status)].load(std::memory_order_relaxed);
      // Without this, each exchange would print a line for all 600 statuses.
      if (n == 0) continue;
      line(out,
           std::string("pelorinta_requests_total{exchange=\"") + nameOf(static_cast<Exchange>(x)) + "\",status=\"" +
               std::to_string(status) + "\"}",
           static_cast<double>(n));
    }
  }
  heading(out, "pelorinta_request_duration_seconds", "histogram",
          "Time from a request's arrival to its reply sent, by exchange.");
  for (size_t x = 0; x < kExchangeCount; ++x) {
    const PerExchange& e = exchanges_[x];
    const std::string exchange = std::string("exchange=\"") + nameOf(static_cast<Exchange>(x)) + "\"";
    uint64_t cumulative = 0;
    std::string buckets;
    for (size_t b = 0; b <= kBounds.size(); ++b) {
      // Buckets are stored apart but reported as running totals: stored counts 2, 1, 0 are printed
      // as 2, 3, 3.
      cumulative += e.inBucket[b].load(std::memory_order_relaxed);
      const std::string le = b < kBounds.size() ? bound(kBounds[b]) : "+Inf";
      line(buckets, "pelorinta_request_duration_seconds_bucket{" + exchange + ",le=\"" + le + "\"}",
           static_cast<double>(cumulative));
    }
    // Nothing recorded for this exchange; its lines were gathered in a string of their own so that
    // they can be dropped here.
    if (cumulative == 0) continue;
    out += buckets;
    line(out, "pelorinta_request_duration_seconds_sum{" + exchange + "}",
         static_cast<double>(e.nanoseconds.load(std::memory_order_relaxed)) / 1e9);
    // Uses the running total rather than a fresh read, so the count equals the +Inf bucket even
    // while requests are being recorded.
    line(out, "pelorinta_request_duration_seconds_count{" + exchange + "}", static_cast<double>(cumulative));
  }
  heading(out, "pelorinta_saves_merged_total", "counter", "Saves merged into their phone's kept copy.");
  line(out, "pelorinta_saves_merged_total", static_cast<double>(savesKept_.load(std::memory_order_relaxed)));
  heading(out, "pelorinta_connections_open", "gauge", "Client connections being served.");
  line(out, "pelorinta_connections_open", now.openConnections);
  heading(out, "pelorinta_connections_refused_total", "counter", "Client connections refused for the caps.");
  line(out, "pelorinta_connections_refused_total", static_cast<double>(now.refusedConnections));
  // The pool series are left out entirely when the caller has no pool to report.
  if (now.pool) {
    heading(out, "pelorinta_database_connections", "gauge", "Pooled database connections, by state.");
    line(out, "pelorinta_database_connections{state=\"in_use\"}", static_cast<double>(now.pool->inUse));
    line(out, "pelorinta_database_connections{state=\"idle\"}", static_cast<double>(now.pool->idle));
    heading(out, "pelorinta_database_connections_max", "gauge", "The most database connections held open.");
    line(out, "pelorinta_database_connections_max", static_cast<double>(now.pool->max));
    heading(out, "pelorinta_database_pool_waits_total", "counter",
            "Database calls that found every pooled connection in use and waited.");
    line(out, "pelorinta_database_pool_waits_total", static_cast<double>(now.pool->waits));
  }
  return out;
}

}  // namespace server
