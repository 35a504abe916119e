// What operators look at: /healthz, /metrics and the access log.
#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "server/access_log.h"
#include "server/read_file.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

// The Prometheus text format, read strictly enough to catch a malformed line: every sample is
// `name{labels} value` of a name whose type was given before. Series to values; empty when a line
// does not parse.
std::map<std::string, double> parseMetrics(const std::string& text) {
  // Of the four groups, 1 is the name, 2 the whole label block with its braces, 3 only the last
  // repeated label, and 4 the value. A series without labels leaves group 2 empty.
  static const std::regex sample(R"(([a-zA-Z_:][a-zA-Z0-9_:]*)(\{[a-z_]+="[^"]*"(,[a-z_]+="[^"]*")*\})? (\S+))");
  static const std::regex type(R"(# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|histogram))");
  std::map<std::string, double> out;
  std::set<std::string> typed;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, type)) {
      typed.insert(m[1]);
    } else if (line.starts_with("# HELP ")) {
      continue;
    } else if (std::regex_match(line, m, sample)) {
      const std::string name = m[1];
      // A histogram is typed once under its base name, while its samples carry a suffix:
      // `pelorinta_request_duration_seconds_bucket` is known through the type of
      // `pelorinta_request_duration_seconds`.
      const bool known = typed.count(name) || std::any_of(typed.begin(), typed.end(), [&](const std::string& t) {
        return name == t + "_bucket" || name == t + "_sum" || name == t + "_count";
      });
      if (!known) return {};
      // The key is the name with its labels exactly as printed, so a lookup must give the labels
      // in the server's order and without spaces.
      out[name + m[2].str()] = std::stod(m[4]);
    } else {
      ADD_FAILURE() << "not a line of the format: " << line;
      return {};
    }
  }
  return out;
}

class Operations : public ServerTest {
 protected:
  std::map<std::string, double> scrape() {
    const Reply r = get("/metrics");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentType, "text/plain; version=0.0.4; charset=utf-8");
    return parseMetrics(r.raw);
  }
  // Requests are counted once their reply is out, so a scrape right after may miss the last.
  std::map<std::string, double> scrapeUntil(const std::string& series, double value) {
    auto m = scrape();
    // Indexing a series that is not exposed yet inserts 0, so a missing one counts as too low and
    // is waited for. After 100 pauses of 20 ms the last scrape is returned anyway, and the
    // caller's own expectations fail instead of the test hanging.
    for (int i = 0; i < 100 && m[series] < value; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      m = scrape();
    }
    return m;
  }
};

const std::string kSave200 = R"(pelorinta_requests_total{exchange="save",status="200"})";

TEST_F(Operations, HealthzAndMetricsFollowTheRequests) {
  start();
  const Reply health = get("/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["state"], "success");

  auto before = scrape();
  // An empty map means the text did not parse. Going on would turn every series into 0.
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "1", "10", "1", "10")).status, 200);
  // A score of "x" is refused, so this request counts as a save with status 400 but not as a
  // merged one. That is why three saves are timed below and only two merged.
  ASSERT_EQ(post("/app_request.php", saveForm("p1", "1", "x", "1", "10")).status, 400);
  ASSERT_EQ(get("/app_request.php?" + deviceQuery("p1")).status, 200);
  ASSERT_EQ(get("/app_request.php?" + deviceQuery("unknown")).status, 200);  // "no copy" is a reply too
  ASSERT_EQ(post("/app_request.php", saveForm("p2", "1", "10", "1", "10")).status, 200);
  // The last request sent is a save answered with 200, so the wait is on the series which that
  // request raises.
  auto after = scrapeUntil(kSave200, before[kSave200] + 2);

  // A series that first appears after `before` was taken reads as 0 there, so its difference is
  // its whole count.
  auto delta = [&](const std::string& series) { return after[series] - before[series]; };
  EXPECT_EQ(delta(kSave200), 2);
  EXPECT_EQ(delta(R"(pelorinta_requests_total{exchange="save",status="400"})"), 1);
  EXPECT_EQ(delta(R"(pelorinta_requests_total{exchange="restore",status="200"})"), 2);
  // The number of scrapes depends on how often scrapeUntil had to retry, so only a lower bound can
  // be expected.
  EXPECT_GE(after[R"(pelorinta_requests_total{exchange="metrics",status="200"})"], 1);
  EXPECT_EQ(delta("pelorinta_saves_merged_total"), 2);

  // The saves' latency histogram: as many as were answered, buckets growing to +Inf.
  const std::string save = R"(exchange="save")";
  // Refused saves are timed too: two with status 200 and one with 400 make 3.
  EXPECT_EQ(after["pelorinta_request_duration_seconds_count{" + save + "}"], 3);
  EXPECT_GT(after["pelorinta_request_duration_seconds_sum{" + save + "}"], 0);
  double previous = 0;
  // Buckets are cumulative, each holding the requests at or below its bound, so +Inf must end at
  // the full count. A bound the server does not expose reads as 0 and fails as soon as a smaller
  // one has counted something.
  for (const char* le : {"0.0005", "0.001", "0.01", "0.1", "1", "10", "+Inf"}) {
    const double bucket = after["pelorinta_request_duration_seconds_bucket{" + save + ",le=\"" + le + "\"}"];
    EXPECT_GE(bucket, previous) << le;
    previous = bucket;
  }
  EXPECT_EQ(previous, 3);

  if (schema.active()) {
    EXPECT_EQ(after["pelorinta_database_connections_max"], options.databaseConnections);
    EXPECT_GE(after[R"(pelorinta_database_connections{state="idle"})"], 1);
    EXPECT_TRUE(after.count("pelorinta_database_pool_waits_total"));
  }

  // The options are handed over when the server is opened, so the change needs a stop and a new
  // start.
  stop();
  options.metrics = false;
  start();
  EXPECT_EQ(get("/metrics").status, 404);
}

TEST_F(Operations, TheAccessLogHasALinePerRequestWithThePhoneIdHashedAndTheRealClient) {
  options.accessLog = dir / "access.log";
  // The test's own address is named as a proxy, so the forwarded address is logged for the request
  // that carries the header. The two plain requests after it are logged as 127.0.0.1.
  options.trustedProxies.add("127.0.0.1");
  start();
  httplib::Client proxy("127.0.0.1", port);
  ASSERT_EQ(proxy
                .Post("/app_request.php", {{"X-Forwarded-For", "203.0.113.7"}},
                      saveForm("secret-phone-1", "1", "10", "1", "10", "Kim's phone"),
                      "application/x-www-form-urlencoded")
                ->status,
            200);
  ASSERT_EQ(get("/app_request.php?" + deviceQuery("secret-phone-1", "Kim's phone")).status, 200);
  ASSERT_EQ(get("/GameConfig/a%0Ab%20c%25").status, 404);  // a path that would break the line

  std::vector<std::string> lines;
  // The whole file is read anew on each try, so the lines are cleared first or earlier ones would
  // count twice. A file that cannot be read yet counts as empty.
  for (int i = 0; i < 100 && lines.size() < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(i ? 20 : 0));
    lines.clear();
    std::istringstream in(server::readFile(options.accessLog).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u);
  const std::string tag = server::phoneTag("secret-phone-1");
  EXPECT_TRUE(std::regex_match(tag, std::regex("[0-9a-f]{16}"))) << tag;
  const std::string time = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)";
  // Each line is written once its reply is out, so a line may land after the next request's.
  const auto once = [&](const std::string& pattern) {
    const std::regex re(pattern);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_match(l, re); }), 1)
        << pattern;
  };
  once(time + R"( 203\.0\.113\.7 POST /app_request\.php 200 \d+ [\d.]+ save )" + tag);
  once(time + R"( 127\.0\.0\.1 GET /app_request\.php 200 \d+ [\d.]+ restore )" + tag);
  // The path stays percent-encoded, which keeps the newline and the space from splitting the line
  // or its fields. A request without a phone has "-" in the last field.
  once(time + R"( 127\.0\.0\.1 GET /GameConfig/a%0Ab%20c%25 404 \d+ [\d.]+ static -)");
  // Percent-encoding leaves letters, digits and "-" as they are, so these searches would also find
  // the id or the name in a logged query string or form.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("secret-phone-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("Kim"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace server_test
