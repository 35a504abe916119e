// --version answers and stops; --fullscreen wants a window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Puts the program name in front, as argv[0] is not an option, and hands the outcome back
// unchanged.
std::optional<int> parse(std::vector<std::string> args, app::Options& out) {
  args.insert(args.begin(), "pelorinta");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(WindowOptions, VersionPrintsTheProgramAndItsVersionAndStops) {
  app::Options o;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(parse({"--version"}, o), 0);
  // MatchesRegex must match the whole output, so an extra line would fail the test as well.
  EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::MatchesRegex("pelorinta [0-9]+\\.[0-9.]+\n"));
}

TEST(WindowOptions, FullscreenStartsAWindowFullScreenButNotAHeadlessRun) {
  app::Options o;
  EXPECT_FALSE(parse({"--fullscreen"}, o));
  EXPECT_TRUE(o.fullscreen);
  // A second Options, because the first already has `fullscreen` set. Each flag is known by
  // itself; it is the pair that is refused.
  app::Options headless;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(parse({"--fullscreen", "--headless"}, headless), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--fullscreen"), std::string::npos);
}

}  // namespace
