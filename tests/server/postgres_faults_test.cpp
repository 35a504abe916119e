// PostgreSQL that stops answering: a frozen cluster, a host that never answers, and a primary
// that dies and is replaced by its promoted standby. They stop and kill the scratch clusters'
// processes, so they run beside clusters of their own (scripts/with-postgres).
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/server/deployment_fixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Stops every process of the cluster in `data` (SIGSTOP), its postmaster first so that it makes
// no new ones; their ids.
std::vector<pid_t> stopCluster(const std::filesystem::path& data) {
  std::ifstream pidFile(data / "postmaster.pid");
  pid_t postmaster = 0;
  pidFile >> postmaster;
  if (postmaster <= 0 || ::kill(postmaster, SIGSTOP) != 0) return {};
  std::vector<pid_t> out = {postmaster};
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename();
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid ...", the name possibly with spaces.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == postmaster && ::kill(std::stoi(name), SIGSTOP) == 0) out.push_back(std::stoi(name));
  }
  return out;
}

// A cluster frozen as a stalled host would be, until this goes out of scope.
class Frozen {
 public:
  explicit Frozen(const std::filesystem::path& data) : pids_(stopCluster(data)) {}
  ~Frozen() {
    for (pid_t p : pids_) ::kill(p, SIGCONT);
  }
  Frozen(const Frozen&) = delete;
  Frozen& operator=(const Frozen&) = delete;
  bool held() const { return !pids_.empty(); }

 private:
  std::vector<pid_t> pids_;
};

class DatabaseDeadlines : public Deployment {
 protected:
  void SetUp() override {
    Deployment::SetUp();
    if (!schema.active()) GTEST_SKIP() << "PostgreSQL only (scripts/test-postgres)";
  }
  // The saves of phones PREFIX0..PREFIXn-1 sent at once to `port`; their replies.
  std::vector<Reply> saveAtOnce(const std::string& prefix, int n) {
    std::vector<Reply> replies(static_cast<size_t>(n));
    std::vector<std::thread> senders;
    for (int i = 0; i < n; ++i)
      senders.emplace_back([&, i] {
        replies[static_cast<size_t>(i)] = post("/app_request.php", saveForm(prefix + std::to_string(i), "1", "5", "1", "5"));
      });
    for (auto& t : senders) t.join();
    return replies;
  }
};

TEST_F(DatabaseDeadlines, AFrozenDatabaseGetsErrorRepliesInTimeAndTerminateStillEndsTheServer) {
  const char* data = std::getenv("PELORINTA_POSTGRES_DATA");
  if (!data) GTEST_SKIP() << "needs the cluster's folder (scripts/with-postgres)";
  auto quick = launch({"--database-timeout", "1", "--database-connections", "8"});
  auto patient = launch({"--database-timeout", "60"});
  ASSERT_TRUE(quick->port() && patient->port());
  port = patient->port();
  ASSERT_EQ(post("/app_request.php", saveForm("patient", "1", "5", "1", "5")).status, 200);
  port = quick->port();
  for (const Reply& r : saveAtOnce("warm", 8)) ASSERT_EQ(r.status, 200) << r.raw;  // the pool is full
  {
    Frozen frozen(data);
    ASSERT_TRUE(frozen.held());
    // More saves than there are connections: those on one and those waiting for one all get
    // the error reply while the database is still frozen (a client gives up after 5 s).
    for (const Reply& r : saveAtOnce("frozen", 12)) {
      EXPECT_EQ(r.status, 500);
      EXPECT_EQ(r.body["error_type"], 5) << r.raw;
    }
    EXPECT_EQ(get("/healthz").status, 503);

    // A server whose calls may wait a minute still ends on a terminate, its save in flight
    // answered with the error reply.
    port = patient->port();
    Reply inFlight;
    std::thread sender([&] { inFlight = post("/app_request.php", saveForm("patient", "2", "6", "1", "6")); });
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(patient->stop(SIGTERM, 20s), 0);
    sender.join();
    EXPECT_EQ(inFlight.status, 500) << inFlight.raw;
  }
  // Once the database answers again so does the server, and every acknowledged save is there.
  port = quick->port();
  Reply after;
  for (int i = 0; i < 50 && after.status != 200; ++i) {
    std::this_thread::sleep_for(i ? 100ms : 0ms);
    after = post("/app_request.php", saveForm("after", "1", "5", "1", "5"));
  }
  EXPECT_EQ(after.status, 200) << after.raw;
  EXPECT_EQ(get("/healthz").status, 200);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(restoreFrom(quick->port(), "warm" + std::to_string(i)).body["Gems"], 1) << i;
  // The save cut off may still have been made once the database woke: its reply promised nothing.
  const Reply patientCopy = restoreFrom(quick->port(), "patient");
  EXPECT_GE(std::stoi(patientCopy.body.value("score", "0")), 5) << patientCopy.raw;
}

TEST_F(DatabaseDeadlines, AHostThatNeverAnswersLeavesTimeForTheNextOneInTheAddress) {
  // Connections to it are taken by the system and then nothing comes.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(addr);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(silent, 64), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &length), 0);
  std::string address = schema.address();
  const size_t at = address.find("@127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << address;
  address.insert(at + 1, "127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + ",");
  options.database = address;
  options.databaseTimeout = 2s;
  start();
  EXPECT_EQ(post("/app_request.php", saveForm("p1", "1", "5", "1", "5")).status, 200);
  EXPECT_EQ(get("/app_request.php?" + deviceQuery("p1")).body["Gems"], 1);
  ::close(silent);
}

class Failover : public Deployment {
 protected:
  void SetUp() override {
    Deployment::SetUp();
    if (!std::getenv("PELORINTA_POSTGRES_STANDBY"))
      GTEST_SKIP() << "needs a primary and its standby: ctest -R server_failover (scripts/with-postgres --standby)";
  }
};

TEST_F(Failover, WhenThePrimaryDiesThePromotedStandbyServesEveryAcknowledgedSave) {
  auto a = launch({"--database-timeout", "2"}), b = launch({"--database-timeout", "2"});
  ASSERT_TRUE(a->port() && b->port());
  constexpr int kPhones = 6;
  std::array<std::atomic<int>, kPhones> acked{};
  std::array<std::atomic<bool>, kPhones> servedAfterDeath{};
  std::atomic<bool> done = false;
  std::atomic<Clock::rep> deathAt = 0, firstSuccessAt = 0;
  std::atomic<int> errorsAfterDeath = 0, unanswered = 0;
  std::vector<std::thread> senders;
  for (int phone = 0; phone < kPhones; ++phone) {
    senders.emplace_back([&, phone] {
      httplib::Client c("127.0.0.1", phone % 2 ? a->port() : b->port());
      for (int round = 1; !done; ++round) {
        const auto sentAt = Clock::now().time_since_epoch().count();
        const auto r = c.Post("/app_request.php",
                              saveForm("phone" + std::to_string(phone), "1", std::to_string(round), "0",
                                       std::to_string(round)),
                              "application/x-www-form-urlencoded");
        const bool afterDeath = deathAt != 0 && sentAt >= deathAt;
        if (r && r->status == 200) {
          acked[phone] = round;
          if (afterDeath) {
            servedAfterDeath[phone] = true;
            Clock::rep none = 0;
            firstSuccessAt.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
          }
        } else if (!r) {
          ++unanswered;
        } else if (afterDeath) {
          ++errorsAfterDeath;
        }
        std::this_thread::sleep_for(5ms);  // a bounded load
      }
    });
  }
  auto waitFor = [](auto condition) {
    for (int i = 0; i < 600 && !condition(); ++i) std::this_thread::sleep_for(100ms);
    return condition();
  };
  EXPECT_TRUE(waitFor([&] { return std::all_of(acked.begin(), acked.end(), [](auto& n) { return n >= 10; }); }));

  const std::vector<pid_t> primary = stopCluster(std::getenv("PELORINTA_POSTGRES_DATA"));
  ASSERT_FALSE(primary.empty());
  deathAt = Clock::now().time_since_epoch().count();
  for (pid_t p : primary) ::kill(p, SIGKILL);
  port = a->port();
  EXPECT_EQ(get("/healthz").status, 503);

  PGconn* standby = PQconnectdb(std::getenv("PELORINTA_POSTGRES_STANDBY"));
  PGresult* promoted = PQexec(standby, "SELECT pg_promote(true, 60)");
  EXPECT_EQ(std::string(PQgetvalue(promoted, 0, 0)), "t") << PQerrorMessage(standby);
  PQclear(promoted);
  PQfinish(standby);

  EXPECT_TRUE(waitFor([&] {
    return std::all_of(servedAfterDeath.begin(), servedAfterDeath.end(), [](auto& served) { return bool(served); });
  }));
  done = true;
  for (auto& t : senders) t.join();
  EXPECT_EQ(unanswered, 0);
  EXPECT_EQ(get("/healthz").status, 200);

  int lost = 0;
  for (int phone = 0; phone < kPhones; ++phone) {
    const Reply r = restoreFrom(phone % 2 ? b->port() : a->port(), "phone" + std::to_string(phone));
    const int kept = r.body["state"] == "success" ? std::stoi(r.body["score"].get<std::string>()) : 0;
    lost += kept < acked[phone];
  }
  EXPECT_EQ(lost, 0);
  const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(firstSuccessAt - deathAt));
  std::printf("failover: first success %lld ms after the primary's death, %d error replies meanwhile, %d saves lost\n",
              static_cast<long long>(gap.count()), errorsAfterDeath.load(), lost);
  RecordProperty("first_success_ms", static_cast<int>(gap.count()));
  RecordProperty("error_replies", errorsAfterDeath.load());
}

}  // namespace
}  // namespace server_test
