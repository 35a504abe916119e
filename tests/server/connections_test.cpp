// Clients that send too slowly, too much at once, or a body framed wrongly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "server/trusted_proxies.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

// A raw connection from a chosen loopback address.
class RawClient {
 public:
  RawClient(int port, const char* from = "127.0.0.1") : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &peer.sin_addr);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool send(const std::string& bytes) {
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What arrives until the server closes or `wait` passes (closed() tells which), or until it
  // holds `until`.
  std::string receive(std::chrono::milliseconds wait, const std::string& until = "") {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!closed_ && (until.empty() || got.find(until) == std::string::npos)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(0, left.count()))) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (n <= 0) closed_ = true;
      else got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  bool closed() const { return closed_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

// "HTTP/1.1 503" is 12 characters; a shorter reply comes back whole.
std::string statusOf(const std::string& reply) { return reply.substr(0, std::min<size_t>(reply.size(), 12)); }

// There is no blank line at the end, so the request stays unfinished until a caller adds one, and
// more headers can follow.
const std::string kSettings =
    "GET /app_update.php?appId=8&phoneType=android&phoneId=p1&ver=0 HTTP/1.1\r\nHost: x\r\n";

TEST_F(ServerTest, BadlyFramedBodiesGetAnErrorReply) {
  start();
  const struct {
    const char* what;
    std::string headers;
    const char* status;
  } cases[] = {
      {"not a number", "Content-Length: abc\r\n", "HTTP/1.1 400"},
      {"negative", "Content-Length: -5\r\n", "HTTP/1.1 400"},
      {"beyond any number", "Content-Length: 99999999999999999999999\r\n", "HTTP/1.1 400"},
      {"two lengths", "Content-Length: 5\r\nContent-Length: 7\r\n", "HTTP/1.1 400"},
      {"length and chunks", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
      {"over the limit, unsent", "Content-Length: 9000\r\n", "HTTP/1.1 413"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(port);
    // Only six bytes of body are ever sent, so the 413 for 9000 must come from the declared
    // length, not from counting what arrives.
    ASSERT_TRUE(client.send("POST /app_request.php HTTP/1.1\r\nHost: x\r\n" + c.headers + "\r\nappId="));
    const std::string reply = client.receive(std::chrono::seconds(20));
    EXPECT_EQ(statusOf(reply), c.status) << reply;
    EXPECT_NE(reply.find("\"state\":\"error\""), std::string::npos) << reply;
    EXPECT_TRUE(client.closed());
  }
}

TEST_F(ServerTest, SlowClientsAreCappedAndCutOffWhileOthersAreServed) {
  // The limits are set before start() so that the server runs with them.
  options.limits.maxPerClient = 8;
  options.limits.requestDeadline = std::chrono::milliseconds(1500);
  start();
  // 16 clients from one address trickle a header line every 200 ms and would go on for 20 s.
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(std::make_unique<RawClient>(port));
    ASSERT_TRUE(slow.back()->send(kSettings));
  }
  // Those beyond the cap are refused at once (looked at for 10 s at most).
  std::vector<std::string> replies(slow.size());
  int refused = 0;
  for (int round = 0; round < 100 && refused < 8; ++round) {
    // Counted afresh each round, because the replies build up piece by piece and a status may not
    // be complete the first time. With 16 clients and a cap of 8, eight must be refused.
    refused = 0;
    for (size_t i = 0; i < slow.size(); ++i) {
      replies[i] += slow[i]->receive(std::chrono::milliseconds(0));
      refused += statusOf(replies[i]) == "HTTP/1.1 503";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(refused, 8);

  // The cap counts by client address, so a second loopback address is served although the first
  // has used up its share.
  RawClient other(port, "127.0.0.2");
  ASSERT_TRUE(other.send(kSettings + "Connection: close\r\n\r\n"));
  const std::string answer = other.receive(std::chrono::seconds(20));
  EXPECT_EQ(statusOf(answer), "HTTP/1.1 200") << answer;

  int cutOff = 0;
  for (int line = 0; line < 100 && cutOff < 16; ++line) {  // 20 s at most
    cutOff = 0;
    for (auto& c : slow) {
      // The result is ignored, since writing to a client already cut off is expected to fail;
      // receive() is what notes the close. The lines come faster than the 1500 ms deadline, so
      // steady trickling must not extend it. All 16 end closed, the eight refused ones included.
      c->send("X-Slow: " + std::to_string(line) + "\r\n");
      c->receive(std::chrono::milliseconds(0));
      cutOff += c->closed();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(cutOff, 16);
}

TEST(TrustedProxies, TheClientIsTheLastAddressNoTrustedProxyHolds) {
  server::TrustedProxies proxies;
  ASSERT_TRUE(proxies.add("10.0.0.1"));
  ASSERT_TRUE(proxies.add("::ffff:10.0.0.2"));  // the same as 10.0.0.2
  ASSERT_TRUE(proxies.add("2001:db8:0::7"));
  EXPECT_FALSE(proxies.add("proxy.example"));
  const struct {
    std::string peer;
    std::vector<std::string> forwardedFor;
    std::string client;
  } cases[] = {
      {"192.0.2.9", {"203.0.113.5"}, "192.0.2.9"},  // not from a proxy: the header is the client's own
      {"10.0.0.1", {}, "10.0.0.1"},
      {"10.0.0.1", {"203.0.113.5"}, "203.0.113.5"},
      {"10.0.0.1", {"198.51.100.1, 203.0.113.5"}, "203.0.113.5"},  // the client wrote the first entry
      {"10.0.0.1", {"198.51.100.1", "203.0.113.5"}, "203.0.113.5"},
      {"10.0.0.1", {"203.0.113.5, 10.0.0.2"}, "203.0.113.5"},  // through two proxies
      {"10.0.0.1", {"203.0.113.5,::ffff:10.0.0.2"}, "203.0.113.5"},
      {"10.0.0.1", {"10.0.0.2, 10.0.0.1"}, "10.0.0.2"},
      {"10.0.0.1", {"2001:db8::7, 10.0.0.2"}, "2001:db8::7"},  // proxies all the way: the farthest
      {"10.0.0.1", {"198.51.100.1, unknown"}, "10.0.0.1"},  // not an address: nothing before it counts
      {"10.0.0.1", {" 2001:0db8:0000::0009 "}, "2001:db8::9"},
  };
  for (const auto& c : cases) {
    std::string header;
    for (const auto& v : c.forwardedFor) header += "[" + v + "]";
    EXPECT_EQ(proxies.clientBehind(c.peer, c.forwardedFor), c.client) << c.peer << " " << header;
  }
}

TEST_F(ServerTest, BehindATrustedProxyThePerClientCapCountsEachRealClient) {
  options.limits.maxPerClient = 4;
  options.trustedProxies.add("127.0.0.2");
  start();
  // 100 players through the proxy, each on a connection of its own kept open.
  std::vector<std::unique_ptr<RawClient>> players;
  for (int i = 0; i < 100; ++i) {
    players.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
    ASSERT_TRUE(players.back()->send(kSettings + "X-Forwarded-For: 198.51.100." + std::to_string(i) + "\r\n\r\n"));
  }
  int served = 0;
  for (auto& p : players) served += statusOf(p->receive(std::chrono::seconds(20), "}")) == "HTTP/1.1 200";
  EXPECT_EQ(served, 100);

  // One of them with requests in flight on five connections (bodies that do not come): the
  // fifth is over the cap, and the others through the proxy are not held up.
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 5; ++i) {
    held.push_back(std::make_unique<RawClient>(port, "127.0.0.2"));
    ASSERT_TRUE(held.back()->send("POST /app_request.php HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n"
                                  "X-Forwarded-For: 203.0.113.9\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(statusOf(held.back()->receive(std::chrono::seconds(20))), "HTTP/1.1 503");
  RawClient other(port, "127.0.0.2");
  ASSERT_TRUE(other.send(kSettings + "X-Forwarded-For: 203.0.113.10\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(statusOf(other.receive(std::chrono::seconds(20))), "HTTP/1.1 200");

  // From an address that is no trusted proxy the header changes nothing: its fifth connection
  // is refused whatever each one claims.
  std::vector<std::unique_ptr<RawClient>> spoofing;
  for (int i = 0; i < 5; ++i) {
    spoofing.push_back(std::make_unique<RawClient>(port, "127.0.0.3"));
    ASSERT_TRUE(spoofing.back()->send("POST /app_request.php HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n"
                                      "X-Forwarded-For: 198.51.100." + std::to_string(i) + "\r\n\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(statusOf(spoofing.back()->receive(std::chrono::seconds(20))), "HTTP/1.1 503");
}

}  // namespace
}  // namespace server_test
