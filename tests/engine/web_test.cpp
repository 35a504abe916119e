// Web requests: file URLs, GET with a query, form POST, and every way a reply can go wrong.
#include "engine/net/web_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/desktop/requests.h"
#include "engine/platform/files.h"
#include "engine_test_support.h"
#include "tests/http_test_server.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using net::WebRequestPtr;
using pelorinta::test::HttpTestServer;

// Real network time passes here; the bound only keeps a broken build from hanging.
void waitFor(const WebRequestPtr& r) {
  // The loop stops at the first poll that finishes the request and gives up after 3000 polls
  // without failing the test, so callers must check done() or the outcome themselves.
  for (int i = 0; i < 3000 && !r->done(); ++i) net::pollWebRequests(10);
}

// The file name holds a space, a '#' and a '%', each of which would change the meaning of a URL if
// fileUrl left it unescaped.
TEST(WebRequests, FileUrlsReadTheFileAndAMissingOneFails) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("pelorinta-web-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The explicit length of 5 keeps the bytes after the NUL, where a plain literal would end after
  // the 'a'.
  const std::string bytes("a\0b\nc", 5);
  ASSERT_TRUE(files::writeFileAtomic(dir / "a b#c%.txt", bytes));

  WebRequestPtr r = net::get(net::fileUrl(dir / "a b#c%.txt"));
  waitFor(r);
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->bytes(), bytes);
  // No HTTP exchange takes place for a file URL, so the status stays 0 even on success.
  EXPECT_EQ(r->status(), 0);
  EXPECT_EQ(r->progress(), 1.0f);

  WebRequestPtr missing = net::get(net::fileUrl(dir / "none.txt"));
  waitFor(missing);
  EXPECT_TRUE(missing->done());
  EXPECT_FALSE(missing->error().empty());
  EXPECT_LT(missing->progress(), 1.0f);
  fs::remove_all(dir);
}

// Unreserved characters pass unchanged and other bytes become %XX one at a time, so the two UTF-8
// bytes C3 A9 give two escapes.
TEST(WebRequests, EncodingKeepsValuesFromChangingTheQuery) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d?e#f/g+h%", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25"},
      {"\xC3\xA9\n", "%C3%A9%0A"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(net::percentEncode(in), out) << in;
  // Names are encoded as well as values: the '&' in "x&y=z" becomes %26 and so cannot start a
  // third field.
  EXPECT_EQ(net::encodeFields({{"appId", "8"}, {"P Name", "x&y=z"}}), "appId=8&P%20Name=x%26y%3Dz");
  // Slashes stay as separators, including the last one, while the space and '#' inside a segment
  // are escaped.
  EXPECT_EQ(net::fileUrl("/tmp/a b/c#d/"), "file:///tmp/a%20b/c%23d/");
}

TEST(WebRequests, GetSendsItsQueryAndReadsTheReply) {
  HttpTestServer server;
  server.script({.body = "{\"state\":\"success\"}"});
  WebRequestPtr r = net::get(server.url("/app_update.php"), {{"appId", "8"}, {"PName", "x&y=z"}});
  // Starting a request must not finish it; the polls in waitFor carry it to its end.
  EXPECT_FALSE(r->done());
  waitFor(r);
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "{\"state\":\"success\"}");
  EXPECT_EQ(r->progress(), 1.0f);
  // An assertion, because the next line indexes the first element.
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].requestLine, "GET /app_update.php?appId=8&PName=x%26y%3Dz HTTP/1.1");
}

TEST(WebRequests, PostSendsTheFormInOrder) {
  HttpTestServer server;
  server.script({.body = "saved"});
  WebRequestPtr r = net::postForm(server.url("/app_request.php"),
                                  {{"appId", "8"}, {"score", "1200"}, {"lStarString", "0|0|1"}, {"PName", "a b"}});
  waitFor(r);
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->text(), "saved");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  const auto& got = received[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.target, "/app_request.php");
  // The fields keep the order they were given in, '|' is sent as %7C, and a space as %20 rather
  // than '+'.
  EXPECT_EQ(got.body, "appId=8&score=1200&lStarString=0%7C0%7C1&PName=a%20b");
  EXPECT_NE(got.headers.find("application/x-www-form-urlencoded"), std::string::npos) << got.headers;
}

struct ReplyCase {
  const char* what;
  HttpTestServer::Reply reply;
  // When set, the request goes to a closed port instead of the scripted server, and `reply` plays
  // no part in the outcome.
  bool refused;
  bool succeeds;
  // An empty part is found in every string, so the rows that succeed put no condition on the error
  // text here.
  std::string errorPart;
  long status;
};

TEST(WebRequests, FailuresEndWithAnErrorAndNeverAFullProgress) {
  // The two texts differ by one byte and pin the boundary: kTextLimit bytes are accepted, one more
  // is refused.
  const std::string atLimit(net::kTextLimit, 'x');
  const std::string overLimit(net::kTextLimit + 1, 'x');
  const ReplyCase cases[] = {
      {"exactly at the size limit", {.body = atLimit}, false, true, "", 200},
      {"over the limit, announced", {.body = overLimit}, false, false, "reply larger than 1048576 bytes", 200},
      {"over the limit, streamed", {.body = overLimit + overLimit, .sendLength = false}, false, false,
       "reply larger than 1048576 bytes", 200},
      {"not found", {.status = 404, .body = "nope"}, false, false, "HTTP 404", 404},
      {"server error", {.status = 500}, false, false, "HTTP 500", 500},
      {"empty reply", HttpTestServer::closeAtOnce(), false, false, "Empty reply", 0},
      {"no reply", HttpTestServer::silent(), false, false, "timed out", 0},
      {"body ended by the close", {.body = "short", .sendLength = false}, false, true, "", 200},
      {"connection refused", {}, true, false, "connect", 0},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    HttpTestServer server;
    server.script(c.reply);
    const std::string url = c.refused ? "http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/x"
                                      : server.url("/x");
    // The short total timeout is what ends the silent case; the other cases are expected to end
    // before it.
    WebRequestPtr r = net::get(url, net::RequestOptions{.totalTimeout = 0.5});
    waitFor(r);
    // waitFor may return with the request still open, so this stops the case before its results
    // are compared.
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->succeeded(), c.succeeds) << r->error();
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    // This checks both directions: a success must reach 1.0, and a failure must stay off it even
    // if its whole body arrived.
    EXPECT_EQ(r->progress() == 1.0f, c.succeeds);
    EXPECT_EQ(r->status(), c.status);
    // Also holds for the replies that are too large: what is kept of them never passes the limit.
    EXPECT_LE(r->bytes().size(), net::kTextLimit);
  }
  // Each request, however it ended, must have left the running set.
  EXPECT_EQ(net::runningWebRequests(), 0u);
}

TEST(WebRequests, AMissingLibraryFailsEveryRequestSayingWhy) {
  HttpTestServer server;
  server.script({.body = "reply"});
  // Never polled, so it is still open when the library is exchanged below, and the exchange has to
  // cancel it.
  WebRequestPtr running = net::get(server.url("/x"));
  net::loadRequestLibrary("libpelorinta-no-such-curl.so.4");
  EXPECT_EQ(running->error(), "cancelled");
  // Both kinds of request must come back already done, since no poll runs before the checks.
  for (const WebRequestPtr& r : {net::get(server.url("/x")), net::postForm(server.url("/x"), {{"a", "b"}})}) {
    ASSERT_TRUE(r->done());
    EXPECT_NE(r->error().find("libpelorinta-no-such-curl.so.4"), std::string::npos) << r->error();
    EXPECT_LT(r->progress(), 1.0f);
  }
  net::pollWebRequests(10);
  EXPECT_EQ(net::runningWebRequests(), 0u);

  // The library choice outlives this test, so the usual one is loaded again; the last request
  // proves that requests work after a failed load.
  net::loadRequestLibrary(net::kCurlLibrary);
  WebRequestPtr again = net::get(server.url("/x"));
  waitFor(again);
  EXPECT_EQ(again->text(), "reply") << again->error();
}

TEST(WebRequests, CancelEndsItAtOnce) {
  HttpTestServer server;
  server.script(HttpTestServer::silent());
  WebRequestPtr r = net::get(server.url("/x"));
  // A few polls get the transfer under way, so that cancel() meets a request in progress and not
  // one just created.
  for (int i = 0; i < 5; ++i) net::pollWebRequests(10);
  ASSERT_FALSE(r->done());
  r->cancel();
  EXPECT_TRUE(r->done());
  EXPECT_EQ(r->error(), "cancelled");
  EXPECT_EQ(net::runningWebRequests(), 0u);
  // A later poll must neither revive the request nor replace its error.
  net::pollWebRequests();
  EXPECT_EQ(r->error(), "cancelled");
}

// If a step ended requests only after running its sequences, the poller would see the end in frame
// 10, say, and the sequence would act in frame 11. Equal frame numbers show that the request ends
// before the sequences run.
TEST(WebRequests, AWaitingSequenceGoesOnInTheFrameTheRequestEnds) {
  class Owner : public Component {
   public:
    std::string_view className() const override { return "Owner"; }
  };
  HttpTestServer server;
  server.script({.body = "reply"});
  Scene scene;
  Owner& owner = scene.createObject("owner").addComponent<Owner>();
  WebRequestPtr r = net::get(server.url("/x"));
  // Zero means "not yet" for both; the loop and the poller rely on that.
  uint64_t actedAt = 0, seenDoneAt = 0;
  // The wait captures the request pointer by value and so holds its own reference; the counters
  // are captured by reference and must outlive the sequence.
  owner.startSequence("Wait").waitUntil([r] { return r->done(); }).then([&] { actedAt = scene.frameCount(); });
  // Pollers run after the sequences in the same step: the first frame one sees the request done.
  scene.addPoller([&] {
    if (r->done() && seenDoneAt == 0) seenDoneAt = scene.frameCount();
    // True while the end has not been seen, false once its frame is recorded.
    return seenDoneAt == 0;
  });
  // The scene alone drives the request; only real time has to pass between frames.
  for (int i = 0; i < 20000 && actedAt == 0; ++i) {
    // waitFor is not used here, because its own polls would hide a scene that fails to drive
    // requests.
    scene.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_GT(actedAt, 0u);
  EXPECT_EQ(actedAt, seenDoneAt);
}

}  // namespace
}  // namespace engine::test
