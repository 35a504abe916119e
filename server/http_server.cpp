#include "server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Threads made as connections come, up to `max`, and kept for the next ones.
class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t max) : max_(max) {}
  void enqueue(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(fn));
    // Every waiting job needs an idle thread of its own: a connection holds its thread.
    if (jobs_.size() > idle_ && threads_.size() < max_) {
      threads_.emplace_back([this] { work(); });
    } else {
      ready_.notify_one();
    }
  }
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    while (true) {
      ++idle_;
      ready_.wait(lock, [&] { return ending_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t max_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool ending_ = false;
};

std::string textOf(const sockaddr_storage& addr, int* port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof(text));
    if (port) *port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof(text));
    if (port) *port = ntohs(a->sin6_port);
  }
  return text;
}

// The address of either end of a connection, and its port.
std::string addressOf(socket_t sock, bool peer, int* port = nullptr) {
  sockaddr_storage addr{};
  socklen_t len = sizeof(addr);
  const int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                      : getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  return rc == 0 ? textOf(addr, port) : std::string();
}

// Until `deadline`; false when it passed, the server is ending (`wake` readable) or the socket failed.
bool waitFor(socket_t sock, short events, Clock::time_point deadline, int wake) {
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fds[2] = {{sock, events, 0}, {wake, POLLIN, 0}};
    const int n = ::poll(fds, wake >= 0 ? 2 : 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || (wake >= 0 && fds[1].revents)) return false;
    return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

// The socket of one request: reads end at the request's deadline, or at once when the server
// ends while the request is still arriving; writes have a deadline of their own.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, Clock::time_point readDeadline, std::chrono::milliseconds writeTimeout, int wake)
      : sock_(sock), readDeadline_(readDeadline), writeTimeout_(writeTimeout), wake_(wake) {}
  bool is_readable() const override { return waitFor(sock_, POLLIN, readDeadline_, wake_); }
  bool is_writable() const override { return waitFor(sock_, POLLOUT, Clock::now() + writeTimeout_, -1); }
  ssize_t read(char* ptr, size_t size) override {
    if (!is_readable()) {
      cut_ = true;
      return -1;
    }
    ssize_t n;
    do n = ::recv(sock_, ptr, size, 0);
    while (n < 0 && errno == EINTR);
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = canonicalAddress(addressOf(sock_, true, &port));
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override { ip = addressOf(sock_, false, &port); }
  socket_t socket() const override { return sock_; }
  // The request did not arrive whole in time (or the server is ending).
  bool cut() const { return cut_; }

 private:
  bool cut_ = false;
  socket_t sock_;
  Clock::time_point readDeadline_;
  std::chrono::milliseconds writeTimeout_;
  int wake_;
};

constexpr std::chrono::milliseconds kWriteTimeout{5000};
constexpr size_t kMaxRequestsPerConnection = 1000;

// The request a connection's thread is serving.
struct RequestState {
  Clock::time_point began;
  bool closeAfterReply = false;  // its body stays unread: the connection cannot carry another
  bool overCap = false;          // its client behind a trusted proxy has the most requests in flight
};
thread_local RequestState current;

bool allDigits(const std::string& s) {
  return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The body's framing, checked before httplib reads it: one Content-Length of digits, not beside
// a Transfer-Encoding, and within the limit. A reply status, or 0 when the request may go on.
int framingFault(const httplib::Request& req, size_t maxBody) {
  const size_t lengths = req.get_header_value_count("Content-Length");
  if (lengths == 0) return 0;
  if (lengths > 1 || req.has_header("Transfer-Encoding")) return 400;
  const std::string length = req.get_header_value("Content-Length");
  if (!allDigits(length)) return 400;
  return std::stoull(length) > maxBody ? 413 : 0;
}

}  // namespace

HttpServer::HttpServer(ConnectionLimits limits, size_t maxBody, TrustedProxies proxies)
    : limits_(limits), proxies_(std::move(proxies)) {
  set_payload_max_length(maxBody);
  // A reply goes out in two writes; without this the second waits for the client's delayed ACK.
  set_tcp_nodelay(true);
  set_keep_alive_max_count(kMaxRequestsPerConnection);
  set_keep_alive_timeout(std::max<time_t>(1, limits_.idleTimeout.count() / 1000));
  set_pre_routing_handler([maxBody](const httplib::Request& req, httplib::Response& res) {
    if (current.overCap) {
      res.status = 503;
      res.set_header("Retry-After", "1");
      res.set_content(kTooManyConnections, "application/json");
    } else {
      res.status = framingFault(req, maxBody);
    }
    if (res.status == 0) {
      res.status = -1;
      return HandlerResponse::Unhandled;
    }
    current.closeAfterReply = true;
    res.set_header("Connection", "close");
    return HandlerResponse::Handled;
  });
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  // Room beyond the cap for the threads that only refuse.
  const size_t threads = static_cast<size_t>(limits_.maxConnections) + 16;
  new_task_queue = [threads] { return new ConnectionThreads(threads); };
}

HttpServer::~HttpServer() {
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
}

int HttpServer::bindTo(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
  return bound;
}

void HttpServer::finish() {
  finishing_ = true;
  if (wake_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wake_[1], &byte, 1);
  }
  stop();
}

void HttpServer::observe(Observer observer) {
  set_logger([observer = std::move(observer)](const httplib::Request& req, const httplib::Response& res) {
    observer(req, res, Clock::now() - current.began);
  });
}

int HttpServer::openConnections() {
  std::lock_guard lock(mutex_);
  return open_;
}

bool HttpServer::admit(const std::string& address, bool perClient) {
  std::lock_guard lock(mutex_);
  if (open_ >= limits_.maxConnections) return false;
  if (perClient) {
    int& mine = perClient_[address];
    if (mine >= limits_.maxPerClient) return false;
    ++mine;
  }
  ++open_;
  return true;
}

void HttpServer::release(const std::string& address, bool perClient) {
  std::lock_guard lock(mutex_);
  --open_;
  if (perClient && --perClient_[address] == 0) perClient_.erase(address);
}

bool HttpServer::admitClient(const std::string& address) {
  std::lock_guard lock(mutex_);
  int& mine = perClient_[address];
  if (mine >= limits_.maxPerClient) return false;
  ++mine;
  return true;
}

void HttpServer::releaseClient(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (--perClient_[address] == 0) perClient_.erase(address);
}

void HttpServer::refuse(socket_t sock) {
  ++refused_;
  static const std::string body = kTooManyConnections;
  static const std::string reply =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
      "Retry-After: 1\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  DeadlineStream out(sock, Clock::now(), std::chrono::milliseconds(200), -1);
  [[maybe_unused]] const auto n = out.write(reply.data(), reply.size());
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  const std::string peer = canonicalAddress(addressOf(sock, true));
  const bool proxied = proxies_.contains(peer);
  if (!admit(peer, !proxied)) {
    refuse(sock);
    return false;
  }
  // Behind a trusted proxy each request names its client.
  std::string client;
  std::function<void(httplib::Request&)> findClient;
  if (proxied) findClient = [&](httplib::Request& req) {
    std::vector<std::string> forwardedFor;
    for (size_t i = 0, n = req.get_header_value_count("X-Forwarded-For"); i < n; ++i)
      forwardedFor.push_back(req.get_header_value("X-Forwarded-For", i));
    req.remote_addr = proxies_.clientBehind(peer, forwardedFor);
    if (admitClient(req.remote_addr)) client = req.remote_addr;
    else current.overCap = true;
  };
  bool kept = true;
  for (size_t served = 0; kept && !finishing_; ++served) {
    // A connection waits for its next request a while; an ending server does not wait.
    if (served > 0 && !waitFor(sock, POLLIN, Clock::now() + limits_.idleTimeout, wake_[0])) break;
    DeadlineStream stream(sock, Clock::now() + limits_.requestDeadline, kWriteTimeout, wake_[0]);
    const bool last = finishing_ || served + 1 >= kMaxRequestsPerConnection;
    bool closedByClient = false;
    current = {Clock::now()};
    kept = process_request(stream, last, closedByClient, findClient) && !last && !closedByClient &&
           !current.closeAfterReply && !stream.cut();
    if (!client.empty()) releaseClient(client);
    client.clear();
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  release(peer, !proxied);
  return true;
}

}  // namespace server
