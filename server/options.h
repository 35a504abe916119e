#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/http_server.h"

namespace server {

// The packaged host folder of the build the server belongs to.
std::filesystem::path defaultHostDir();

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::filesystem::path dataDir;
  std::filesystem::path staticDir;     // default: dataDir/static
  std::filesystem::path settingsFile;  // default: dataDir/settings.json
  std::filesystem::path hostDir = defaultHostDir();  // the game's packaged host folder; empty: none
  std::filesystem::path webDir;        // a web build served at "/"; empty: none
  ConnectionLimits limits;
  std::string database;  // a postgresql:// address; empty: the SQLite file in dataDir
  int databaseConnections = 32;  // the most a PostgreSQL store holds open
  std::chrono::milliseconds databaseTimeout{5000};  // for one database call, waits included
  TrustedProxies trustedProxies;  // whose X-Forwarded-For entries are believed
  bool metrics = true;            // GET /metrics
  std::filesystem::path accessLog;  // "-": standard output; empty: none
};

// Parses the command line and fills in the defaults that follow from --data-dir. Returns the
// exit status to stop with (0 after --help, 2 with a message on stderr for a bad option), or
// nullopt to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace server
