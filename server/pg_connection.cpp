/*
 * Runs PostgreSQL statements through libpq's asynchronous calls, so that waits on the socket end
 * at a deadline or when the server stops. Opening tries the address's hosts in turn; running a
 * statement sends it and then collects its results under the same deadline. A wait that ends
 * without an answer while a statement is under way abandons the connection: a cancel is sent from
 * a separate thread, the connection is closed and its pointer becomes null. After that, further
 * statements return empty results, so the owner has to replace the connection.
 */
#include "server/pg_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <system_error>
#include <thread>

namespace server {
namespace {

// A pooled connection to a host that vanished is noticed within about 20 s of quiet: probes
// after 10 s idle, and data unacknowledged for 10 s ends the connection.
constexpr const char* kKeepAliveKeys[] = {"keepalives", "keepalives_idle", "keepalives_interval",
                                          "keepalives_count", "tcp_user_timeout"};
// Entry i is the value of key i, so both arrays must keep the same length and order. The last one
// is in milliseconds, the idle time and interval in seconds.
constexpr const char* kKeepAliveValues[] = {"1", "10", "5", "3", "10000"};

// Cancels go out on threads of their own, since PQcancel waits for the database to take the
// request; one frozen database holds at most this many of them.
constexpr int kMaxCancelsInFlight = 16;
// Shared by all connections in the process; each cancel thread lowers it when it ends.
std::atomic<int> cancelsInFlight = 0;

// True once the socket reports anything, errors and hang-ups included, which the next libpq call
// then turns into a message. False when time is up, poll fails or there is no socket.
bool waitForSocket(int sock, short events, Deadline deadline, const StopSignal& stop) {
  if (sock < 0) return false;
  while (true) {
    // Worked out anew on each pass, because a stop that arrives during the wait can bring the end
    // forward.
    const Deadline end = stop.cap(deadline);
    // Rounded up, so with 0.4 ms left it still waits 1 ms instead of giving up early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fds[2] = {{sock, events, 0}, {stop.fd(), POLLIN, 0}};
    // Once stopping, the stop's deadline is in `end` already.
    const nfds_t watched = stop.stopping() || stop.fd() < 0 ? 1 : 2;
    // A timeout, an interruption or a wake-up by the stop descriptor falls through to another
    // pass, which checks the time left again.
    const int n = ::poll(fds, watched, static_cast<int>(left));
    if (n < 0 && errno != EINTR) return false;
    if (n > 0 && fds[0].revents) return true;
  }
}

// Copies the text, since libpq's own goes away with the connection. libpq hands out a null
// connection only when memory runs out.
std::string messageOf(pg_conn* conn) {
  std::string message = conn ? PQerrorMessage(conn) : "out of memory";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  return message;
}

// Keeps empty entries, so positions in a host list and a port list still match: "a,,b" gives
// three. An empty list gives one empty entry.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    const size_t comma = list.find(',', from);
    out.push_back(list.substr(from, comma - from));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

struct Host {
  std::string host;
  std::optional<std::string> port;
};

// The hosts of an address that names several; empty when libpq is left to it (one host, or
// hosts given as hostaddr).
std::vector<Host> hostsOf(const std::string& address) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
  PQfreemem(error);
  // An address that does not parse is treated like a single host; the connection attempt then
  // reports what is wrong with it.
  if (!options) return {};
  std::string hosts, ports;
  bool hostaddr = false;
  for (const PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val) continue;
    const std::string key = o->keyword;
    if (key == "host") hosts = o->val;
    if (key == "port") ports = o->val;
    if (key == "hostaddr" && *o->val) hostaddr = true;
  }
  PQconninfoFree(options);
  if (hostaddr || hosts.find(',') == std::string::npos) return {};
  std::vector<Host> out;
  const auto names = split(hosts);
  const auto numbers = ports.empty() ? std::vector<std::string>() : split(ports);
  for (size_t i = 0; i < names.size(); ++i) {
    Host h{names[i], std::nullopt};
    // One port serves all hosts, and as many ports as hosts pair up by position: hosts a,b with
    // ports 5432,5433 give a:5432 and b:5433. With any other number the port is left to the
    // address.
    if (numbers.size() == 1) h.port = numbers[0];
    if (numbers.size() == names.size()) h.port = numbers[i];
    out.push_back(std::move(h));
  }
  return out;
}

// One attempt to connect, to `host` when given, else to what the address names.
pg_conn* attempt(const std::string& address, const Host* host, Deadline deadline, const StopSignal& stop,
                 std::string& error) {
  // Parallel arrays that libpq reads up to a null key. They only borrow their strings, so
  // `address` and `host` must outlive the call that starts the connection.
  std::vector<const char*> keys = {"application_name"}, values = {"pelorinta-server"};
  for (size_t i = 0; i < std::size(kKeepAliveKeys); ++i) {
    keys.push_back(kKeepAliveKeys[i]);
    values.push_back(kKeepAliveValues[i]);
  }
  // The address's own settings come after these defaults and so win over them; a host of its
  // list after the address.
  keys.push_back("dbname");
  values.push_back(address.c_str());
  if (host) {
    keys.push_back("host");
    values.push_back(host->host.c_str());
    if (host->port) {
      keys.push_back("port");
      values.push_back(host->port->c_str());
    }
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The final 1 makes libpq expand "dbname" as a whole connection string; a key that comes later
  // overrides an earlier one.
  pg_conn* conn = PQconnectStartParams(keys.data(), values.data(), 1);
  // libpq asks callers to begin as if the last poll had wanted to write.
  auto state = PGRES_POLLING_WRITING;
  while (conn && PQstatus(conn) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
    // The socket is asked for on each pass because libpq may change it while connecting.
    if (!waitForSocket(PQsocket(conn), state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline, stop)) {
      error = "connection to " + (host ? host->host + (host->port ? ":" + *host->port : "") : "the database") +
              (stop.stopping() ? " cut off: the server is stopping" : " timed out");
      PQfinish(conn);
      return nullptr;
    }
    state = PQconnectPoll(conn);
  }
  if (!conn || state != PGRES_POLLING_OK) {
    // The message has to be taken before PQfinish frees it.
    error = messageOf(conn);
    PQfinish(conn);
    return nullptr;
  }
  return conn;
}

bool succeeded(const PGresult* r) {
  const auto s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

}  // namespace

PgResult::~PgResult() { PQclear(r_); }

// Frees the result held so far and takes over the other's, leaving that one null so the result is
// cleared once.
PgResult& PgResult::operator=(PgResult&& other) noexcept {
  if (this != &other) {
    PQclear(r_);
    r_ = other.r_;
    other.r_ = nullptr;
  }
  return *this;
}

bool PgResult::ok() const { return r_ && succeeded(r_); }
int PgResult::rows() const { return r_ ? PQntuples(r_) : 0; }
int PgResult::columns() const { return r_ ? PQnfields(r_) : 0; }
// libpq takes the row first, this method the column. An SQL NULL reads as an empty string.
std::string PgResult::text(int column, int row) const { return PQgetvalue(r_, row, column); }
bool PgResult::uniqueViolation() const {
  const char* state = r_ ? PQresultErrorField(r_, PG_DIAG_SQLSTATE) : nullptr;
  return state && std::string(state) == "23505";
}
// Reads the first row, so the caller must know there is one; std::stoll throws on text that does
// not start with a number, an SQL NULL included.
int64_t PgResult::integer(int column) const { return std::stoll(PQgetvalue(r_, 0, column)); }

std::unique_ptr<PgConnection> PgConnection::open(const std::string& address, Deadline deadline,
                                                 const StopSignal& stop, std::string& error) {
  const std::vector<Host> hosts = hostsOf(address);
  pg_conn* conn = nullptr;
  if (hosts.empty()) {
    conn = attempt(address, nullptr, deadline, stop, error);
  } else {
    error.clear();
    for (size_t i = 0; !conn && i < hosts.size(); ++i) {
      // Splits the time left evenly over the hosts not yet tried, so one dead host cannot use it
      // all. With 9 s and three hosts the first gets 3 s; if it fails after 1 s, the second gets 4
      // s. The last host gets whatever remains.
      const auto share = (deadline - Clock::now()) / static_cast<int>(hosts.size() - i);
      std::string why;
      conn = attempt(address, &hosts[i], i + 1 == hosts.size() ? deadline : Clock::now() + share, stop, why);
      if (!conn) error += (error.empty() ? "" : "; ") + why;
    }
  }
  if (!conn) return nullptr;
  // Sending no longer blocks when the socket is full, which is why results() has to flush first.
  PQsetnonblocking(conn, 1);
  return std::unique_ptr<PgConnection>(new PgConnection(conn, stop));
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::wait(short events, Deadline deadline) const {
  return waitForSocket(PQsocket(conn_), events, deadline, stop_);
}

PgResult PgConnection::run(const char* sql, const std::vector<std::string>& values, Deadline deadline) {
  if (!conn_) return PgResult();
  std::vector<const char*> params;
  for (const auto& v : values) params.push_back(v.c_str());
  // Without values the simple protocol is used, which allows several statements in one string;
  // with values libpq takes just one. Values travel as text and the database infers their types.
  const int sent = values.empty() ? PQsendQuery(conn_, sql)
                                  : PQsendQueryParams(conn_, sql, static_cast<int>(params.size()), nullptr,
                                                      params.data(), nullptr, nullptr, 0);
  return sent ? results(deadline) : PgResult();
}

// Prepares each distinct SQL text once per connection and finds it again by that text. Preparing
// and executing share one deadline.
PgResult PgConnection::runPrepared(const std::string& sql, const std::vector<std::string>& values,
                                   Deadline deadline) {
  if (!conn_) return PgResult();
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    // Entries are added only after success and not removed here, so the map's size gives an unused
    // name: s0, then s1. A failed prepare leaves its name for the next try.
    const std::string name = "s" + std::to_string(prepared_.size());
    if (!PQsendPrepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(values.size()), nullptr)) return PgResult();
    PgResult made = results(deadline);
    if (!made.ok()) return made;
    found = prepared_.emplace(sql, name).first;
  }
  std::vector<const char*> params;
  for (const auto& v : values) params.push_back(v.c_str());
  const int sent = PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()), params.data(),
                                       nullptr, nullptr, 0);
  return sent ? results(deadline) : PgResult();
}

// Sends what is still buffered, then reads until libpq has no more results, which it requires
// before it accepts another statement.
PgResult PgConnection::results(Deadline deadline) {
  // The database may answer before it has taken the whole statement.
  for (int left; (left = PQflush(conn_)) != 0;) {
    if (left < 0) return PgResult();
    // Waits for input too: if the database is itself stuck sending, neither side would move until
    // its data is read.
    if (!wait(POLLIN | POLLOUT, deadline)) {
      abandon();
      return PgResult();
    }
    if (!PQconsumeInput(conn_)) return PgResult();
  }
  // The first failure stands; else the last result.
  PgResult kept;
  bool failure = false;
  while (true) {
    while (PQisBusy(conn_)) {
      if (!wait(POLLIN, deadline)) {
        abandon();
        return PgResult();
      }
      if (!PQconsumeInput(conn_)) return PgResult();
    }
    PGresult* r = PQgetResult(conn_);
    if (!r) return kept;
    PgResult next(r);
    // Later results are read and dropped once one has failed: success, failure, success returns
    // the failure.
    if (!failure) {
      failure = !next.ok();
      kept = std::move(next);
    }
  }
}

// False for an abandoned connection, whose pointer is null; idle() is false for it as well.
bool PgConnection::failed() const { return conn_ && PQstatus(conn_) == CONNECTION_BAD; }

// The transaction check rules out a running statement and an open or failed transaction.
bool PgConnection::idle() const {
  return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

std::string PgConnection::error() const { return conn_ ? messageOf(conn_) : "timed out"; }

void PgConnection::abandon() {
  // The cancel object holds its own copy of the connection details, so the thread can use it after
  // the connection is closed. At the limit no cancel is sent and the connection is just closed.
  PGcancel* cancel = cancelsInFlight < kMaxCancelsInFlight ? PQgetCancel(conn_) : nullptr;
  if (cancel) {
    ++cancelsInFlight;
    try {
      std::thread([cancel] {
        char error[256];
        PQcancel(cancel, error, sizeof(error));
        PQfreeCancel(cancel);
        --cancelsInFlight;
      }).detach();
    } catch (const std::system_error&) {
      // The thread did not start, so its share of the clean-up is done here.
      PQfreeCancel(cancel);
      --cancelsInFlight;
    }
  }
  // Non-blocking: closing sends what it can and never waits.
  PQfinish(conn_);
  // Marks the connection as gone and keeps the destructor from closing it twice.
  conn_ = nullptr;
}

}  // namespace server
