// Many kept-alive clients against pelorinta-server on loopback, each a phone of its own cycling
// through a save, a restore and a settings fetch (the protocol mix), or reading the leaderboard's
// top and the place of a device anywhere on it (the board mix), or both; prints the requests per
// second and the 50th and 99th percentile latency. Bounded by time and by a request count: it
// ends at whichever comes first. --seed-board N first puts devices seed-0 to seed-(N-1) on the
// board, and says how fast.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seed is not a value of --mix: main() runs it by itself when --seed-board is given, before the
// measured mix.
enum class Mix { Protocol, Board, Both, Seed };

constexpr const char* kBoard = "com.Quillarode.Pelorinth_board1";

// epoll holds a raw pointer to each Client, so the vector that owns them must not grow or move
// while drive() runs.
struct Client {
  int fd = -1;
  int port = 0;
  std::string phone;
  Mix mix = Mix::Protocol;
  long boardDevices = 1;  // the board reads ask for seed-0 to seed-(boardDevices - 1)
  // State of the xorshift generator in boardRead(). It must never be zero, because xorshift would
  // then yield zero for ever.
  uint64_t random = 0;
  int step = 0;
  std::string out;
  // Bytes of `out` already handed to the socket; a short write resumes from here.
  size_t sent = 0;
  // Bytes received but not yet consumed; a reply may arrive in several pieces.
  std::string in;
  Clock::time_point began;
};

// Shared by the worker threads, so no two seeding requests name the same device.
std::atomic<long> nextSeed{0};

std::string post(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: l\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Advances the client's own generator and reduces it modulo boardDevices, which main() keeps at 1
// or more, so the division is valid and the device lies in 0 to boardDevices - 1.
std::string boardRead(Client& c) {
  c.random ^= c.random << 13;
  c.random ^= c.random >> 7;
  c.random ^= c.random << 17;
  const long device = static_cast<long>(c.random % static_cast<uint64_t>(c.boardDevices));
  return "GET /leaderboard.php?appId=8&board=" + std::string(kBoard) + "&phoneId=seed-" + std::to_string(device) +
         " HTTP/1.1\r\nHost: l\r\n\r\n";
}

// Step `step` of round `round` of the protocol: a save, a restore, a settings fetch.
std::string protocolRequest(const Client& c, int step, int round) {
  const std::string device = "appId=8&phoneType=android&phoneId=" + c.phone;
  switch (step) {
    case 0:
      // The score grows with the round while gems wrap at 100: round 250 saves gems=50 and
      // score=250.
      return post("/app_request.php", device + "&gems=" + std::to_string(round % 100) + "&score=" +
                                          std::to_string(round) + "&lStarString=1|2|3|0|0|0&lScoreString=" +
                                          std::to_string(round) + "|850|300|0|0|0&Ratio=480x800&PName=load");
    case 1:
      return "GET /app_request.php?" + device + "&Ratio=480x800&PName=load HTTP/1.1\r\nHost: l\r\n\r\n";
    default:
      return "GET /app_update.php?" + device + "&ver=0 HTTP/1.1\r\nHost: l\r\n\r\n";
  }
}

std::string requestOf(Client& c) {
  switch (c.mix) {
    case Mix::Protocol: {
      // One counter gives both step and round: 7 becomes step 1 (a restore) of round 2.
      const int step = c.step++;
      return protocolRequest(c, step % 3, step / 3);
    }
    case Mix::Board:
      return boardRead(c);
    case Mix::Both: {
      const int step = c.step++;
      // Three protocol requests, then one board read: counter 6 is the settings fetch of round 1,
      // counter 7 a board read.
      return step % 4 == 3 ? boardRead(c) : protocolRequest(c, step % 4, step / 4);
    }
    case Mix::Seed: {
      // The multiplication scatters neighbouring devices over the board: k = 1 scores 1037389, k =
      // 4 wraps to 149556.
      const long k = nextSeed++;
      // Scores spread from 0 to about 4 million, as a board of many players of every level has them.
      const long score = (k * 7919 * 131) % 4'000'000;
      return post("/leaderboard.php", "appId=8&board=" + std::string(kBoard) + "&phoneId=seed-" + std::to_string(k) +
                                          "&score=" + std::to_string(score));
    }
  }
  return {};
}

// Opens a fresh non-blocking connection, replacing any old one; closing the old descriptor also
// takes it out of the epoll set. True means only that connecting has begun, since a later failure
// arrives as an epoll event. The request fields are left to the caller.
bool connectTo(Client& c, int epoll) {
  if (c.fd >= 0) ::close(c.fd);
  c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int yes = 1;
  // Sends small requests at once; Nagle's algorithm could hold them back and distort the
  // latencies.
  setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(c.port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 && errno != EINPROGRESS) return false;
  epoll_event ev{EPOLLIN | EPOLLOUT, {.ptr = &c}};
  return epoll_ctl(epoll, EPOLL_CTL_ADD, c.fd, &ev) == 0;
}

// Length of the whole reply at the front of `in`, 0 while it is incomplete; status in `status`.
size_t replyLength(const std::string& in, int& status) {
  const size_t head = in.find("\r\n\r\n");
  if (head == std::string::npos) return 0;
  // The status code follows the nine characters of "HTTP/1.1 ".
  status = in.size() > 12 ? std::atoi(in.c_str() + 9) : 0;
  size_t length = 0;
  const size_t at = in.find("Content-Length: ");
  // A match beyond the head belongs to the body and is ignored. Without the header the body counts
  // as empty.
  if (at != std::string::npos && at < head) length = std::strtoul(in.c_str() + at + 16, nullptr, 10);
  return in.size() >= head + 4 + length ? head + 4 + length : 0;
}

// Each thread fills its own Tally, so no lock is needed; main() merges them after the join.
struct Tally {
  std::vector<double> latencies;  // ms
  long errors = 0;
};

// Event loop of one thread. Each client has one request in flight: it waits to write, sends, waits
// to read, and on a full reply either takes the next request or retires. Replies still outstanding
// at `end` are not counted.
void drive(std::vector<Client>& clients, Clock::time_point end, long maxRequests, std::atomic<long>& issued,
           Tally& tally) {
  const int epoll = epoll_create1(0);
  for (auto& c : clients) {
    if (!connectTo(c, epoll)) ++tally.errors;
    c.out = requestOf(c);
    c.began = Clock::now();
  }
  epoll_event events[256];
  // Clients waiting for a reply; once the request count is reached they stop one by one.
  size_t waiting = clients.size();
  while (waiting > 0 && Clock::now() < end) {
    // The 50 ms timeout lets the loop check the clock even when no socket stirs.
    const int n = epoll_wait(epoll, events, 256, 50);
    for (int i = 0; i < n; ++i) {
      Client& c = *static_cast<Client*>(events[i].data.ptr);
      if (events[i].events & EPOLLOUT && c.sent < c.out.size()) {
        const ssize_t w = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (w > 0) c.sent += static_cast<size_t>(w);
        if (c.sent == c.out.size()) {
          // Writability is level-triggered, so leaving EPOLLOUT on after the last byte would wake
          // the loop constantly.
          epoll_event ev{EPOLLIN, {.ptr = &c}};
          epoll_ctl(epoll, EPOLL_CTL_MOD, c.fd, &ev);
        }
      }
      // Hang-ups and errors go on to recv(), which reports them as a result of 0 or less.
      if (!(events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) continue;
      char buffer[16384];
      const ssize_t r = ::recv(c.fd, buffer, sizeof(buffer), 0);
      bool next = false;
      if (r <= 0) {
        ++tally.errors;  // the server closed: count it and start over on a new connection
        c.in.clear();
        connectTo(c, epoll);
        next = true;
      } else {
        c.in.append(buffer, static_cast<size_t>(r));
        int status = 0;
        const size_t length = replyLength(c.in, status);
        // The partial reply stays in `in` until more bytes complete it.
        if (length == 0) continue;
        const size_t head = c.in.find("\r\n\r\n");
        const bool closing = c.in.substr(0, head).find("Connection: close") != std::string::npos;
        c.in.erase(0, length);
        // An announced close is not an error; the next request simply goes out on a new
        // connection.
        if (closing) connectTo(c, epoll);
        if (status == 200) tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - c.began).count());
        else ++tally.errors;
        next = true;
      }
      if (!next) continue;
      // `issued` already includes the clients' first requests. With 4 clients and a limit of 10 it
      // starts at 4, six replies lead to new requests, and the seventh retires its client.
      if (issued++ < maxRequests) {
        c.out = requestOf(c);
        c.sent = 0;
        c.began = Clock::now();
        epoll_event ev{EPOLLOUT, {.ptr = &c}};
        epoll_ctl(epoll, EPOLL_CTL_MOD, c.fd, &ev);
      } else {
        --waiting;
        epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
      }
    }
  }
  for (auto& c : clients) ::close(c.fd);
  ::close(epoll);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"pelorinta-server-load: kept-alive clients against pelorinta-server on 127.0.0.1"};
  std::vector<int> ports;
  int clients = 100, threads = 4;
  double seconds = 5;
  long maxRequests = 5'000'000;
  std::string tag = "load";
  std::string mixName = "protocol";
  long seedBoard = 0, boardDevices = 0;
  cli.add_option("--port", ports, "server port; several spread the clients over several servers")->required();
  cli.add_option("--clients", clients, "clients at once")->check(CLI::Range(1, 5000));
  cli.add_option("--seconds", seconds, "how long to run")->check(CLI::Range(0.1, 120.0));
  cli.add_option("--max-requests", maxRequests, "stop after so many requests")->check(CLI::Range(1L, 100'000'000L));
  cli.add_option("--threads", threads, "client threads")->check(CLI::Range(1, 64));
  cli.add_option("--tag", tag, "prefix of the phone ids, so runs do not share phones");
  cli.add_option("--mix", mixName, "protocol (saves, restores, settings), board (leaderboard reads) or both")
      ->check(CLI::IsMember({"protocol", "board", "both"}));
  cli.add_option("--seed-board", seedBoard, "first put so many devices on the board (seed-0, seed-1, ...)")
      ->check(CLI::Range(0L, 10'000'000L));
  cli.add_option("--board-devices", boardDevices, "devices on the board the reads ask for (default: --seed-board)")
      ->check(CLI::Range(1L, 10'000'000L));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Exit code 0 is a request such as --help, which CLI11 prints itself; real mistakes end with
    // 2.
    if (e.get_exit_code() == 0) return cli.exit(e);
    std::fprintf(stderr, "pelorinta-server-load: %s\n", e.what());
    return 2;
  }
  // Keeps every thread supplied with at least one client.
  threads = std::min(threads, clients);
  // One run of `clients` clients of one mix, at most `requests` requests or `limit` seconds long.
  auto run = [&](Mix mix, long requests, double limit) {
    std::vector<std::vector<Client>> groups(static_cast<size_t>(threads));
    for (int i = 0; i < clients; ++i) {
      Client c;
      c.port = ports[static_cast<size_t>(i) % ports.size()];
      c.phone = tag + "-" + std::to_string(i);
      c.mix = mix;
      c.boardDevices = boardDevices > 0 ? boardDevices : std::max(1L, seedBoard);
      // An odd multiplier maps nonzero numbers to nonzero ones modulo 2^64, so each client gets a
      // distinct, valid xorshift seed.
      c.random = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(i + 1);
      groups[static_cast<size_t>(i % threads)].push_back(std::move(c));
    }
    std::vector<Tally> tallies(groups.size());
    std::atomic<long> issued = std::min<long>(clients, requests);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    std::vector<std::thread> workers;
    // `i` is captured by value because the loop changes it while the threads run; groups and
    // tallies keep their size until the join.
    for (size_t i = 0; i < groups.size(); ++i)
      workers.emplace_back([&, i] { drive(groups[i], end, requests, issued, tallies[i]); });
    for (auto& w : workers) w.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    long errors = 0;
    for (auto& t : tallies) {
      all.insert(all.end(), t.latencies.begin(), t.latencies.end());
      errors += t.errors;
    }
    std::sort(all.begin(), all.end());
    // Picks from the sorted list by index: of 250 latencies, p99 is element 247. The min keeps the
    // index in range, and an empty list gives 0.
    auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, size_t(p * all.size()))]; };
    // Requests and req/s count only replies with status 200; the rest appear under errors.
    std::printf("clients %5d  requests %8zu  req/s %8.0f  p50 %7.2f ms  p99 %7.2f ms  errors %ld\n", clients,
                all.size(), all.size() / elapsed, pct(0.50), pct(0.99), errors);
  };
  // Seeding ends before the measured run starts, so its load does not enter those figures.
  if (seedBoard > 0) {
    std::printf("seeding the board with %ld devices: ", seedBoard);
    run(Mix::Seed, seedBoard, 3600);
  }
  run(mixName == "board" ? Mix::Board : mixName == "both" ? Mix::Both : Mix::Protocol, maxRequests, seconds);
  return 0;
}
