#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/access_log.h"
#include "server/http_server.h"
#include "server/leaderboards.h"
#include "server/metrics.h"
#include "server/options.h"
#include "server/save_store.h"
#include "server/settings.h"

namespace server {

// The game's web server: app_update.php, app_request.php (GET restores, POST saves),
// activate.php, the leaderboards, and the text and image folders; /healthz and /metrics for the
// operator.
class ReferenceServer {
 public:
  // Opens what the options name: creates the data folder, the default settings file and the
  // static folders when they are missing, and opens the database. Null with a message when
  // one of them cannot be used.
  static std::unique_ptr<ReferenceServer> open(const Options& options, std::string& error);
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // Binds to host and port (0: any free port); the bound port, or -1.
  int bind(const std::string& host, int port);
  // Serves on the bound socket until stop(); false when it could not.
  bool run();
  // Ends run(), also one that has not begun yet, within a second whatever the database does:
  // database calls still waiting then end with the error reply. Safe from any thread.
  void stop();

  const SaveStore& saves() const { return *saves_; }
  Leaderboards& boards() { return *boards_; }

 private:
  ReferenceServer(Settings settings, std::unique_ptr<SaveStore> saves, std::vector<std::filesystem::path> staticRoots,
                  const Options& options, std::unique_ptr<AccessLog> accessLog);
  void route();
  void observed(const httplib::Request& req, const httplib::Response& res, std::chrono::nanoseconds took);

  Settings settings_;
  std::unique_ptr<SaveStore> saves_;
  std::unique_ptr<Leaderboards> boards_;
  std::vector<std::filesystem::path> staticRoots_;
  std::filesystem::path webDir_;  // empty: no web build served
  std::unique_ptr<Metrics> metrics_;      // null: none kept
  std::unique_ptr<AccessLog> accessLog_;  // null: none written
  std::unique_ptr<HttpServer> http_;
  std::atomic<bool> stopRequested_ = false;
  std::atomic<bool> entered_ = false;
  std::atomic<bool> done_ = false;
};

}  // namespace server
