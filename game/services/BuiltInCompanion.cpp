/*
 * Carries out the game's companion events on a desktop or in a browser. onEvent logs each one,
 * passes scores and the leaderboard to the LeaderboardClient, and in interactive runs turns the
 * others into a page, a message or a share. The client reaches the user through the three
 * functions screenFor gives it, which only log or decline when the run is not interactive.
 */
#include "game/services/BuiltInCompanion.h"

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/platform/system_ui.h"
#include "game/services/AndroidInterface.h"
#include "game/services/GameData.h"

namespace game {
namespace {

// The client needs its screen when it is built, yet the panel handlers need the client. The shared
// box solves this: it is empty at first and the constructor fills it afterwards. It holds a weak
// pointer, so the client's own functions do not keep it alive.
LeaderboardClient::Screen screenFor(bool interactive, std::shared_ptr<std::weak_ptr<LeaderboardClient>> client) {
  if (!interactive) {
    return {[](const std::string& url) {
              engine::log::info("leaderboard page " + url);
              // True reports the page as opened although it was only logged; the panel function
              // below returns false, as no panel is shown.
              return true;
            },
            [](const std::string&) { return false; },
            [](const std::string& text) {
              engine::log::info("leaderboard message: " + text);
              return true;
            }};
  }
  return {[](const std::string& url) { return engine::system_ui::openUrl(url); },
          [client](const std::string& board) {
            engine::system_ui::BoardPanelHandlers handlers{[client](const std::string& name) {
                                                           // Locked at the time of the call, since the panel
                                                           // may still answer after the client is gone.
                                                           if (auto c = client->lock()) c->rename(name);
                                                         },
                                                         [client] {
                                                           if (auto c = client->lock()) c->panelClosed();
                                                         }};
            return engine::system_ui::showBoardPanel(board, std::move(handlers));
          },
          [](const std::string& text) { return engine::system_ui::showMessage("Pelorinta", text); }};
}

}  // namespace

BuiltInCompanion::BuiltInCompanion(bool interactive) : interactive_(interactive) {
  // The order matters: box, then client, then the client put into the box that its handlers
  // already share.
  auto client = std::make_shared<std::weak_ptr<LeaderboardClient>>();
  board_ = std::make_shared<LeaderboardClient>(screenFor(interactive, client));
  *client = board_;
}

std::string BuiltInCompanion::StorePage(const std::string& appId) {
  // The query is appended as it is, so more_url must not carry one of its own.
  return GameData::more_url + "?id=" + engine::net::percentEncode(appId);
}

std::string BuiltInCompanion::PageOf(const std::string& name, const std::string& arg) {
  if (name == "MoreGame") return GameData::more_url;
  if (name == "FeedBack") return GameData::FeedBackUrl;
  if (name == "FaceBook") return GameData::FaceBookUrl;
  // Without an id or a base page there is no usable address, so nothing is opened.
  if (name == "OpenGooglePlay") return arg.empty() || GameData::more_url.empty() ? std::string() : StorePage(arg);
  return {};
}

std::string BuiltInCompanion::ShareAddress() {
  if (std::string own = engine::system_ui::ownAddress(); !own.empty()) return own;
  // The reference server serves the web build at its root.
  if (engine::system_ui::isWebAddress(GameData::ServerHost)) return GameData::ServerHost;
  return GameData::more_url;
}

void BuiltInCompanion::onEvent(const std::string& name, const std::string& arg) {
  std::string shownName = name;
  // Only the logged copy is changed; the comparisons below use name, which still ends in the NUL.
  if (!shownName.empty() && shownName.back() == '\0') shownName.back() = '~';  // "SubmitScoreAuto" ends in NUL
  engine::log::info("companion event " + shownName + " " + arg);
  if (name == AndroidInterface::kSubmitScoreEvent) return board_->submit(arg);
  if (name == "ShowLeaderBoard") return board_->show();
  // Scores and the leaderboard are handled above this test, so they work in headless runs too.
  if (!interactive_) return;
  // An event without a page falls through to the branches below; one that matches none of them,
  // such as "SaveStarString", leaves only its log line.
  if (const std::string page = PageOf(name, arg); !page.empty()) {
    engine::system_ui::openUrl(page);
  } else if (name == "ShowWindows") {
    engine::system_ui::showMessage("Pelorinta", arg);
  } else if (name == "Share") {
    engine::system_ui::share("Pelorinta", ShareAddress());
  } else if (name == "MoreGame" || name == "FeedBack" || name == "FaceBook") {
    engine::log::info("no page set for " + name + ", nothing opened");
  }
}

void BuiltInCompanion::attach(engine::Scene& scene) { board_->attach(scene); }

void BuiltInCompanion::describe(engine::Json& out) const { out["leaderboard"] = board_->describe(); }

}  // namespace game
