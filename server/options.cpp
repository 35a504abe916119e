/*
 * Turns the command line into an Options whose members already hold their defaults. CLI11 writes
 * most values straight into the struct and checks them while parsing; values that need another
 * unit or type go through locals and are copied over afterwards. The remaining checks and the
 * paths derived from the data folder come last, since they need the parsed result. When a status
 * is returned, the struct may be only partly filled in.
 */
#include "server/options.h"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "server/save_store.h"

namespace server {
namespace {

// Takes numeric addresses only, so "localhost" is refused. The buffer has the size of the larger,
// IPv6 form; its contents are not used.
bool isAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

// An installed server finds the game's host folder relative to its own prefix
// (<prefix>/bin -> <prefix>/share/pelorinta/host); a build tree keeps it in the build's resources.
std::filesystem::path defaultHostDir() {
  // The error_code overloads report failure without throwing, so an unreadable link or a missing
  // folder leads to the build's path below.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Folds any ".." in the joined path by text alone, without looking at the disk.
    const auto installed = (exe.parent_path() / PELORINTA_INSTALLED_HOST_DIR).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return PELORINTA_PACKAGED_HOST_DIR;
}

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"pelorinta-server: a reference server of the game's online protocol (settings, saved "
               "copies, registrations) and of its text and image hosts."};
  // The options keep references to the variables they fill, so each local declared below must live
  // until parse() has returned.
  cli.add_option("--port", out.port, "port to listen on; 0 picks a free one (default 8080)")
      ->check(CLI::Range(0, 65535));
  cli.add_option("--host", out.host, "address to listen on (default 127.0.0.1)");
  cli.add_option("--data-dir", out.dataDir, "folder of the saved copies, registrations and settings")
      ->required();
  // The folder check applies to a value given on the command line, not to the default filled in at
  // the end.
  cli.add_option("--static-dir", out.staticDir,
                 "folder holding GameConfig/Pelorinta/, GameImages/Pelorinta/ and images/icon/ "
                 "(default DATA-DIR/static)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--host-dir", out.hostDir,
                 "the game's packaged host folder (level pictures, promotion icons), served where the static "
                 "folder has no such file (default: the build's resources/host)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--web", out.webDir, "a web build of the game, served at / (index.html) beside the protocol")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--max-connections", out.limits.maxConnections, "connections served at once (default 1024)")
      ->check(CLI::Range(1, 100000));
  cli.add_option("--max-connections-per-client", out.limits.maxPerClient,
                 "connections served at once from one client address (default 64)")
      ->check(CLI::Range(1, 100000));
  int deadline = static_cast<int>(out.limits.requestDeadline.count() / 1000);
  cli.add_option("--request-timeout", deadline, "seconds a request's head and body may take to arrive (default 10)")
      ->check(CLI::Range(1, 3600));
  cli.add_option("--database", out.database,
                 "postgresql://USER@HOST:PORT/NAME: keep the saved copies in PostgreSQL, shared by any number "
                 "of servers (default: DATA-DIR/pelorinta-server.sqlite3)");
  cli.add_option("--database-connections", out.databaseConnections,
                 "connections to PostgreSQL this server holds open at most (default 32)")
      ->check(CLI::Range(1, 1000));
  // Holds the default in seconds, so leaving the option out writes the same value back: 5000 ms
  // becomes 5 here and 5 s after parsing.
  int databaseTimeout = static_cast<int>(out.databaseTimeout.count() / 1000);
  cli.add_option("--database-timeout", databaseTimeout,
                 "seconds one database call may take, waits for a connection or a lock included (default 5)")
      ->check(CLI::Range(1, 300));
  std::vector<std::string> proxies;
  cli.add_option("--trusted-proxy", proxies,
                 "address of a proxy in front of the server whose X-Forwarded-For entry names the client; "
                 "repeatable")
      ->check([](const std::string& address) {
        // Tries the address on a throwaway list, so the check and the real add() after parsing
        // follow the same rule. For CLI11 an empty string means the value is valid.
        return TrustedProxies().add(address) ? std::string() : "'" + address + "' is not an IPv4 or IPv6 address";
      });
  cli.add_flag("--no-metrics", [&](int64_t) { out.metrics = false; }, "serve no GET /metrics and count nothing for it");
  cli.add_option("--access-log", out.accessLog, "write a line for each request to FILE (- for standard output)");
  cli.add_option("--settings", out.settingsFile,
                 "settings file that app_update.php replies from; written with defaults when missing "
                 "(default DATA-DIR/settings.json)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help as an exception with exit code 0; exit() prints the help text and
    // returns that code.
    if (e.get_exit_code() == 0) return cli.exit(e);  // --help
    // Printed here instead of through cli.exit(), so that a bad option ends in status 2 whatever
    // code CLI11 gives the error.
    std::fprintf(stderr, "pelorinta-server: %s\nRun with --help for the options.\n", e.what());
    return 2;
  }
  // From here on parsing has succeeded, so the locals hold checked values.
  out.limits.requestDeadline = std::chrono::seconds(deadline);
  out.databaseTimeout = std::chrono::seconds(databaseTimeout);
  for (const auto& proxy : proxies) out.trustedProxies.add(proxy);
  if (!out.database.empty() && !SaveStore::isPostgresAddress(out.database)) {
    std::fprintf(stderr, "pelorinta-server: --database: not a postgresql:// address\n");
    return 2;
  }
  if (!isAddress(out.host)) {
    std::fprintf(stderr, "pelorinta-server: --host: '%s' is not an IPv4 or IPv6 address\n", out.host.c_str());
    return 2;
  }
  // Has to wait for --data-dir: with /srv/data the static folder becomes /srv/data/static. A
  // folder given explicitly is kept.
  if (out.staticDir.empty()) out.staticDir = out.dataDir / "static";
  if (out.settingsFile.empty()) out.settingsFile = out.dataDir / "settings.json";
  return std::nullopt;
}

}  // namespace server
