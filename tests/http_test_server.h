#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, on an ephemeral port and its own thread. Each
// connection carries one request; the server records it and answers with the next scripted
// reply (or the default one): a normal reply with a status and a body, sent at once or after a
// delay, no reply at all (the connection stays open until the server stops), or a close without
// a byte. `closedPort()`
// gives a port where nothing listens, for refused connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelorinta::test {

class HttpTestServer {
 public:
  struct Reply {
    enum class Mode { Normal, Silent, Close } mode = Mode::Normal;
    int status = 200;
    std::string body{};
    bool sendLength = true;  // false: the body runs until the connection closes
    std::string contentType = "text/plain";
    std::chrono::milliseconds delay{0};  // a slow server: the reply leaves this long after the request
  };

  struct Received {
    std::string requestLine;  // "GET /a?b=c HTTP/1.1"
    std::string method;
    std::string target;       // path and query
    std::string headers;      // header lines as sent, without the request line
    std::string body;
  };

  static Reply silent() { return {.mode = Reply::Mode::Silent}; }
  static Reply closeAtOnce() { return {.mode = Reply::Mode::Close}; }

  HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(0);
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_, 16) != 0 || ::pipe(wake_) != 0) {
      std::abort();
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
  }

  ~HttpTestServer() {
    stop_ = true;
    const char b = 0;
    (void)!::write(wake_[1], &b, 1);
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path` (which starts with "/").
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Replies in the order given, one per request; then the default reply.
  void script(Reply reply) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(reply));
  }
  void setDefault(Reply reply) {
    std::lock_guard lock(mutex_);
    default_ = std::move(reply);
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // A loopback port that was free a moment ago and has no listener now.
  static int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

 private:
  static sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
  }

  void run() {
    while (!stop_) {
      pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (stop_) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // A client that stops reading must not hold the server (and the test's end) forever.
      const timeval limit{5, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      serve(fd);
    }
  }

  // Reads until the head and the announced body are in, or the client goes quiet.
  bool readRequest(int fd, Received& out) {
    std::string data;
    size_t headEnd = std::string::npos, want = 0;
    char buf[4096];
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + want) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) return false;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
      if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
        const std::string head = lower(data.substr(0, headEnd));
        if (size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
          want = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        }
      }
    }
    const size_t lineEnd = data.find("\r\n");
    out.requestLine = data.substr(0, lineEnd);
    out.headers = lineEnd < headEnd ? data.substr(lineEnd + 2, headEnd - lineEnd - 2) : std::string();
    out.body = data.substr(headEnd + 4, want);
    const size_t sp1 = out.requestLine.find(' '), sp2 = out.requestLine.rfind(' ');
    out.method = out.requestLine.substr(0, sp1);
    if (sp1 != std::string::npos && sp2 > sp1) out.target = out.requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    return true;
  }

  void serve(int fd) {
    Received req;
    if (!readRequest(fd, req)) {
      ::close(fd);
      return;
    }
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      received_.push_back(req);
      if (script_.empty()) {
        reply = default_;
      } else {
        reply = std::move(script_.front());
        script_.pop_front();
      }
    }
    if (reply.mode == Reply::Mode::Silent) {
      held_.push_back(fd);
      return;
    }
    if (reply.mode == Reply::Mode::Normal) {
      std::this_thread::sleep_for(reply.delay);
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status < 400 ? " OK" : " Error") +
                        "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
      if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
      out += "\r\n" + reply.body;
      sendAll(fd, out);
    }
    ::close(fd);
  }

  static void sendAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      // The client may hang up mid-way (a reply over its size limit): no SIGPIPE then.
      const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  static std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return s;
  }

  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;  // silent connections, touched only by the server thread until the join
  mutable std::mutex mutex_;
  std::deque<Reply> script_;
  Reply default_{.status = 404, .body = "not found"};
  std::vector<Received> received_;
};

}  // namespace pelorinta::test
