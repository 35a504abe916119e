// Command-line options: the server and host addresses (http(s) only, each ending with "/"),
// --version, and --fullscreen, which wants a window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Passes on the result of parseOptions(): no value when the arguments are accepted, 0 after
// --version, 2 for a refusal.
std::optional<int> parse(std::vector<std::string> args, app::Options& out) {
  args.insert(args.begin(), "pelorinta");
  std::vector<char*> argv;
  // The pointers are taken after the insert above, which may move the strings, and `args` keeps
  // them alive during the call.
  for (std::string& a : args) argv.push_back(a.data());
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(HostOptions, TakeWebAddressesAndEndThemWithASlash) {
  app::Options o;
  // The first address lacks its final slash and must gain one; the other two have it and must not
  // get a second.
  EXPECT_FALSE(parse({"--server", "http://127.0.0.1:8080", "--text-host", "https://t.example/texts/", "--image-host",
                      "http://i.example/"},
                     o));
  EXPECT_EQ(o.server, "http://127.0.0.1:8080/");
  EXPECT_EQ(o.textHost, "https://t.example/texts/");
  EXPECT_EQ(o.imageHost, "http://i.example/");
}

TEST(HostOptions, RefuseAnythingButHttpAndHttps) {
  // Two wrong schemes, an address with no scheme, and an empty one. Each refusal must also name
  // the option on stderr.
  for (const char* bad : {"file:///etc/", "ftp://h.example/", "127.0.0.1:8080", ""}) {
    app::Options o;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse({"--server", bad}, o), 2) << bad;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--server"), std::string::npos) << bad;
  }
}

TEST(WindowOptions, VersionPrintsTheProgramAndItsVersionAndStops) {
  app::Options o;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(parse({"--version"}, o), 0);
  // Digits, a dot, then more digits or dots: "pelorinta 1.2" and a newline would match, so a new
  // version number does not break the test.
  EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::MatchesRegex("pelorinta [0-9]+\\.[0-9.]+\n"));
}

TEST(WindowOptions, FullscreenStartsAWindowFullScreenButNotAHeadlessRun) {
  app::Options o;
  EXPECT_FALSE(parse({"--fullscreen"}, o));
  EXPECT_TRUE(o.fullscreen);
  app::Options headless;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(parse({"--fullscreen", "--headless"}, headless), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--fullscreen"), std::string::npos);
}

}  // namespace
