#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/stop_signal.h"

struct pg_conn;
struct pg_result;

namespace server {

// One result, cleared however the call leaves. Not ok() when the statement failed, or did not
// end in time.
class PgResult {
 public:
  explicit PgResult(pg_result* r = nullptr) : r_(r) {}
  ~PgResult();
  PgResult(PgResult&& other) noexcept : r_(other.r_) { other.r_ = nullptr; }
  PgResult& operator=(PgResult&& other) noexcept;

  bool ok() const;
  int rows() const;
  int columns() const;
  // Of the first row unless another is named.
  std::string text(int column, int row = 0) const;
  int64_t integer(int column) const;
  // Failed on a unique key.
  bool uniqueViolation() const;

 private:
  pg_result* r_;
};

// A connection to PostgreSQL whose every call ends by its deadline on this side, whatever the
// database or the network does: libpq's non-blocking calls, polled with a timeout. A statement
// still running at its deadline is cancelled and the connection closed. The server's stop cuts
// every wait short too.
class PgConnection {
 public:
  // Tries the address's hosts in turn, each with its share of the time left, so a host that
  // does not answer at all still leaves time for the next. Null with libpq's message (it names
  // hosts and ports, never the password) when none is reached in time.
  static std::unique_ptr<PgConnection> open(const std::string& address, Deadline deadline, const StopSignal& stop,
                                            std::string& error);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs `sql`, $1, $2, ... bound to `values` as text. Without values `sql` may hold several
  // statements; the result is then the first failure, else the last result.
  PgResult run(const char* sql, const std::vector<std::string>& values, Deadline deadline);
  // As run(), one statement, prepared on this connection the first time it comes and reused
  // after: the board's reads are mostly the planning of the same few statements.
  PgResult runPrepared(const std::string& sql, const std::vector<std::string>& values, Deadline deadline);
  // The connection failed under a call (the database went away): so have its pool's others.
  bool failed() const;
  // Open, outside any transaction: fit for the next call.
  bool idle() const;
  std::string error() const;

 private:
  PgConnection(pg_conn* conn, const StopSignal& stop) : conn_(conn), stop_(stop) {}
  // Until the socket is ready for `events`; false at the deadline or the server's stop.
  bool wait(short events, Deadline deadline) const;
  // Cancels what runs on the connection and closes it: a call that ran out of time.
  void abandon();
  // The results of what was sent, by the deadline.
  PgResult results(Deadline deadline);

  pg_conn* conn_;  // null once abandoned
  const StopSignal& stop_;
  std::unordered_map<std::string, std::string> prepared_;  // statement -> its name here
};

}  // namespace server
