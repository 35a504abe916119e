#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/trusted_proxies.h"

namespace server {

struct ConnectionLimits {
  std::chrono::milliseconds requestDeadline{10000};  // for the head and body of one request
  std::chrono::milliseconds idleTimeout{5000};       // between two requests of one connection
  int maxConnections = 1024;                          // in all
  int maxPerClient = 64;                              // from one client address
};

// A connection refused for the caps gets this as a 503 reply.
inline constexpr const char* kTooManyConnections =
    R"({"state":"error","error_type":5,"message":"too many connections"})";

// httplib's server with what a public one needs: a body's framing checked before it is read
// (a bad Content-Length gets a 400 reply, not a wait), one deadline for the head and body of each
// request (a client trickling a header line every few seconds is cut off), caps on connections
// in all and per client address (refused with 503), a thread for each admitted connection, and
// an orderly end that lets requests in flight finish and drops idle connections at once.
// Behind trusted proxies the client of each request is the one their X-Forwarded-For entries
// name (it is the request's remote_addr); the per-client cap counts that client's requests in
// flight, the proxy's connections count only towards the cap in all.
class HttpServer : public httplib::Server {
 public:
  // Told of each request once its reply went out, with the time since the request arrived.
  using Observer =
      std::function<void(const httplib::Request&, const httplib::Response&, std::chrono::nanoseconds)>;

  // `maxBody`: the largest request body taken; a larger one is refused (413) before it is read.
  HttpServer(ConnectionLimits limits, size_t maxBody, TrustedProxies proxies = {});
  ~HttpServer() override;

  // Binds to host and port (0: any free port) with a deep queue of waiting connections (httplib
  // queues only 5, so a crowd arriving at once would wait seconds for its SYNs to be retried).
  // The bound port, or -1.
  int bindTo(const std::string& host, int port);

  // Ends listen_after_bind() once the requests in flight have their replies. Any thread.
  void finish();

  // Before the server runs.
  void observe(Observer observer);
  int openConnections();
  // Connections refused for the caps since the start.
  uint64_t refusedConnections() const { return refused_; }

 private:
  bool process_and_close_socket(socket_t sock) override;
  // A connection from `address`; `perClient`: counted against the per-client cap too.
  bool admit(const std::string& address, bool perClient);
  void release(const std::string& address, bool perClient);
  // A request from a client behind a trusted proxy.
  bool admitClient(const std::string& address);
  void releaseClient(const std::string& address);
  void refuse(socket_t sock);

  ConnectionLimits limits_;
  TrustedProxies proxies_;
  std::atomic<uint64_t> refused_ = 0;
  std::atomic<bool> finishing_ = false;
  int wake_[2] = {-1, -1};  // a byte on it wakes connections waiting for their client
  std::mutex mutex_;
  int open_ = 0;
  std::map<std::string, int> perClient_;
};

}  // namespace server
