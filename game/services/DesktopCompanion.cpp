/*
 * Answers bridge events on a desktop. Leaderboard events go to the LeaderboardClient in board_,
 * which reaches the user through the screen built by screenFor(); the other events open a page, a
 * message or a share. Without interactive_ the leaderboard still takes its events, but its screen
 * only logs, and the other events end at the log line.
 */
#include "game/services/DesktopCompanion.h"

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/platform/desktop.h"
#include "game/services/AndroidInterface.h"
#include "game/services/GameData.h"

namespace game {
namespace {

LeaderboardClient::Screen screenFor(bool interactive, std::shared_ptr<std::weak_ptr<LeaderboardClient>> client) {
  if (!interactive) {
    return {[](const std::string& url) {
              engine::log::info("leaderboard page " + url);
              return true;
            },
            [](const std::string&) { return false; },
            [](const std::string& text) {
              engine::log::info("leaderboard message: " + text);
              return true;
            }};
  }
  return {[](const std::string& url) { return engine::desktop::openUrl(url); },
          [client](const std::string& board) {
            engine::desktop::BoardPanelHandlers handlers{[client](const std::string& name) {
                                                           // lock() gives null once the client is gone, and a
                                                           // late rename is then dropped.
                                                           if (auto c = client->lock()) c->rename(name);
                                                         },
                                                         [client] {
                                                           if (auto c = client->lock()) c->panelClosed();
                                                         }};
            return engine::desktop::showBoardPanel(board, std::move(handlers));
          },
          [](const std::string& text) { return engine::desktop::showMessage("Pelorinta", text); }};
}

}  // namespace

DesktopCompanion::DesktopCompanion(bool interactive) : interactive_(interactive) {
  // The screen has to exist before the client it serves, so its handlers share this cell, which is
  // still empty here and filled once the client is made. It is weak so that the client's own
  // screen does not keep the client alive.
  auto client = std::make_shared<std::weak_ptr<LeaderboardClient>>();
  board_ = std::make_shared<LeaderboardClient>(screenFor(interactive, client));
  *client = board_;
}

std::string DesktopCompanion::StorePage(const std::string& appId) {
  // Encoding keeps an id such as "a&b" one value: "?id=a%26b".
  return GameData::more_url + "?id=" + engine::net::percentEncode(appId);
}

std::string DesktopCompanion::PageOf(const std::string& name, const std::string& arg) {
  if (name == "MoreGame") return GameData::more_url;
  if (name == "FeedBack") return GameData::FeedBackUrl;
  if (name == "FaceBook") return GameData::FaceBookUrl;
  // Without an id or a base page there is no store page, and the empty result opens nothing.
  if (name == "OpenGooglePlay") return arg.empty() || GameData::more_url.empty() ? std::string() : StorePage(arg);
  return {};
}

std::string DesktopCompanion::ShareAddress() {
  if (std::string own = engine::desktop::ownAddress(); !own.empty()) return own;
  // The reference server serves the web build at its root.
  if (engine::desktop::isWebAddress(GameData::ServerHost)) return GameData::ServerHost;
  return GameData::more_url;
}

void DesktopCompanion::onEvent(const std::string& name, const std::string& arg) {
  // Only this copy is altered; the comparisons below see the name as it came.
  std::string shownName = name;
  if (!shownName.empty() && shownName.back() == '\0') shownName.back() = '~';  // "SubmitScoreAuto" ends in NUL
  engine::log::info("companion event " + shownName + " " + arg);
  if (name == AndroidInterface::kSubmitScoreEvent) return board_->submit(arg);
  if (name == "ShowLeaderBoard") return board_->show();
  if (!interactive_) return;
  if (const std::string page = PageOf(name, arg); !page.empty()) {
    engine::desktop::openUrl(page);
  } else if (name == "ShowWindows") {
    engine::desktop::showMessage("Pelorinta", arg);
  } else if (name == "Share") {
    engine::desktop::share("Pelorinta", ShareAddress());
  } else if (name == "MoreGame" || name == "FeedBack" || name == "FaceBook") {
    // Reached when the setting for the page is empty, since PageOf() then returned nothing.
    engine::log::info("no page set for " + name + ", nothing opened");
  }
}

void DesktopCompanion::attach(engine::Scene& scene) { board_->attach(scene); }

void DesktopCompanion::describe(engine::Json& out) const { out["leaderboard"] = board_->describe(); }

}  // namespace game
