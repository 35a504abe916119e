// The built program: its command line, its first line on stdout, and an orderly stop.
#include <sys/wait.h>

#include <fstream>
#include <regex>

#include "server/read_file.h"
#include "tests/server/server_fixture.h"
#include "tests/server/server_process.h"

namespace server_test {
namespace {

// Runs the built program through the shell, for the cases in which it should end by itself with a
// status and a message.
class ServerProgram : public ServerTest {
 protected:
  // Exit status of the program run with these arguments; stderr goes to err.txt. A program
  // that wrongly goes on serving is ended after a minute (status 124).
  int runToEnd(const std::string& args) {
    // `args` goes into the command unquoted so that it can hold several options. Callers have to
    // quote paths themselves, as the cases below do with the data folder.
    const std::string cmd = "timeout 60 '" + std::string(PELORINTA_SERVER_EXE) + "' " + args + " > /dev/null 2> '" +
                            (dir / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. -1 stands for a shell that did not
    // exit normally, which matches no expected status.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Each run overwrites err.txt, so this is the output of the latest one; a file that cannot be
  // read counts as empty.
  std::string err() { return server::readFile(dir / "err.txt").value_or(""); }
};

TEST_F(ServerProgram, PicksAFreePortSaysWhichAndStopsOnTerminate) {
  ServerProcess program({"--port", "0", "--data-dir", options.dataDir.string()});
  EXPECT_TRUE(std::regex_match(program.firstLine(), std::regex(R"(listening on 127\.0\.0\.1:\d+)")))
      << program.firstLine();
  // The fixture's `get` sends to `port`, so the port read from the first line has to be set before
  // the request.
  port = program.port();
  ASSERT_GT(port, 0);
  const Reply r =
      get("/app_update.php?" + formOf({{"appId", "8"}, {"phoneType", "android"}, {"phoneId", "p1"}, {"ver", "0"}}));
  EXPECT_EQ(r.body["state"], "success") << r.raw;
  EXPECT_EQ(program.stop(), 0);
}

TEST_F(ServerProgram, BadOptionsStopWithStatusTwoAndAMessage) {
  const std::string data = " --data-dir '" + options.dataDir.string() + "'";
  // `mentions` is text that stderr must contain, so the user learns which option was wrong. The
  // last case gives a valid proxy first and expects the second one's value to be named. 70000 is
  // above the highest port, 65535.
  const struct {
    std::string args;
    const char* mentions;
  } cases[] = {
      {"--port abc" + data, "--port"},
      {"--port 70000" + data, "--port"},
      {"--port 0", "--data-dir"},
      {"--port 0 --static-dir /nonexistent/folder" + data, "--static-dir"},
      {"--port 0 --host nowhere" + data, "--host"},
      {"--port 0 --verbose" + data, "--verbose"},
      {"--port 0 --database mysql://x/y" + data, "--database"},
      {"--port 0 --max-connections 0" + data, "--max-connections"},
      {"--port 0 --database-timeout 0" + data, "--database-timeout"},
      {"--port 0 --trusted-proxy 10.0.0.1 --trusted-proxy proxy.example" + data, "proxy.example"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runToEnd(c.args), 2) << c.args;
    EXPECT_NE(err().find(c.mentions), std::string::npos) << c.args << ": " << err();
  }
}

// The options are well formed here but what they point to cannot be used, which is status 1
// instead of 2. Each obstacle is removed before the next, so that every run fails for its own
// reason.
TEST_F(ServerProgram, UnusableFilesOrPortStopWithStatusOneAndTheReason) {
  const std::string args = "--data-dir '" + options.dataDir.string() + "'";
  // No server has run yet, so the folder for the spoiled files has to be made here.
  std::filesystem::create_directories(options.dataDir);

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(options.settingsFile) << R"({"TuiRate": "often"})";
  EXPECT_EQ(runToEnd("--port 0 " + args), 1);
  EXPECT_NE(err().find("settings.json: \"TuiRate\" must be"), std::string::npos) << err();
  std::filesystem::remove(options.settingsFile);

  // A folder of the right name exists but cannot be read as a file, and must not pass for missing
  // settings.
  std::filesystem::create_directory(options.settingsFile);
  EXPECT_EQ(runToEnd("--port 0 " + args), 1);
  EXPECT_NE(err().find("settings.json: not a regular file"), std::string::npos) << err();
  std::filesystem::remove(options.settingsFile);

  // 4096 bytes of x lack the header of an SQLite database, so the file is refused and not
  // overwritten as if new.
  std::ofstream(options.dataDir / "pelorinta-server.sqlite3") << std::string(4096, 'x');
  EXPECT_EQ(runToEnd("--port 0 " + args), 1);
  EXPECT_NE(err().find("pelorinta-server.sqlite3: "), std::string::npos) << err();
  std::filesystem::remove(options.dataDir / "pelorinta-server.sqlite3");

  EXPECT_EQ(runToEnd("--port 0 --database postgresql://127.0.0.1:1/none " + args), 1);
  EXPECT_NE(err().find("database: "), std::string::npos) << err();

  start();  // holds a port
  // The server just started in this process sets `port` and keeps listening on it, so the program
  // cannot bind the same one.
  EXPECT_EQ(runToEnd("--port " + std::to_string(port) + " " + args), 1);
  EXPECT_NE(err().find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos) << err();
}

}  // namespace
}  // namespace server_test
