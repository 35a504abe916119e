#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/http_server.h"
#include "server/leaderboards.h"
#include "server/options.h"
#include "server/save_store.h"
#include "server/settings.h"

namespace server {

// The game's web server: app_update.php, app_request.php (GET restores, POST saves),
// activate.php, the leaderboards, and the text and image folders.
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
  // Ends run(), also one that has not begun yet. Safe from any thread.
  void stop();

  const SaveStore& saves() const { return *saves_; }
  Leaderboards& boards() { return *boards_; }

 private:
  ReferenceServer(Settings settings, std::unique_ptr<SaveStore> saves, std::vector<std::filesystem::path> staticRoots,
                  std::filesystem::path webDir, const ConnectionLimits& limits);
  void route();

  Settings settings_;
  std::unique_ptr<SaveStore> saves_;
  std::unique_ptr<Leaderboards> boards_;
  std::vector<std::filesystem::path> staticRoots_;
  std::filesystem::path webDir_;  // empty: no web build served
  std::unique_ptr<HttpServer> http_;
  std::atomic<bool> stopRequested_ = false;
  std::atomic<bool> entered_ = false;
  std::atomic<bool> done_ = false;
};

}  // namespace server
