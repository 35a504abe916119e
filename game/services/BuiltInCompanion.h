#pragma once
#include <memory>

#include "game/services/Companion.h"
#include "game/services/LeaderboardClient.h"

namespace game {

// The companion of a desktop run: store, feedback and social pages open in the browser from the
// configured links (an empty link opens nothing), "ShowWindows" is a message box, "Share"
// shares the game's own address (the share sheet in a browser, else the clipboard with a
// notice), adverts are nothing, and the leaderboard is the game server's (LeaderboardClient):
// its page in the browser, or a panel over the game in the browser build. Every event is
// logged. Without `interactive` (headless runs, tests) it opens and shows nothing, only logs;
// the scores still reach the server.
class BuiltInCompanion : public Companion {
 public:
  explicit BuiltInCompanion(bool interactive = false);
  void onEvent(const std::string& name, const std::string& arg) override;
  void attach(engine::Scene& scene) override;
  void describe(engine::Json& out) const override;

  // The store page of an application id: the maker's page of apps with the id as its query.
  static std::string StorePage(const std::string& appId);
  // The address an event opens, empty for events that open nothing.
  static std::string PageOf(const std::string& name, const std::string& arg);
  // What "Share" shares: the page the game runs in (a browser), else the web build of the
  // configured server, else the game's page (`more_url`).
  static std::string ShareAddress();

 private:
  bool interactive_;
  std::shared_ptr<LeaderboardClient> board_;
};

}  // namespace game
