#include "game/services/LeaderboardClient.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "game/services/Companion.h"
#include "game/services/GameData.h"
#include "game/services/LevelListText.h"
#include "game/services/ServerReply.h"

namespace game {

namespace {

// Seconds of game time before a submission that found no server is tried again, doubling.
constexpr double kFirstRetry = 15;
constexpr double kLastRetry = 300;
// The player waits for these.
const engine::net::RequestOptions kAsked{.connectTimeout = 4, .totalTimeout = 8};

std::string boardId() {
  const auto& ids = GameData::leaderboardID;
  if (ids.empty()) return {};
  const auto index = static_cast<size_t>(std::clamp(GameData::levelMode_Index, 0, static_cast<int>(ids.size()) - 1));
  return ids[index];
}

engine::net::Fields fieldsWith(std::initializer_list<std::pair<std::string, std::string>> more) {
  engine::net::Fields fields = {{"appId", std::to_string(GameData::appId)}, {"board", boardId()}};
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// The scene a client polls on; the poller holds it, so it ends with the scene.
struct SceneLink {
  engine::Scene* scene;
};

}  // namespace

struct LeaderboardClient::State {
  Screen screen;
  std::weak_ptr<SceneLink> link;
  bool started = false;
  int pending = 0;  // as kept under kPendingKey

  engine::net::WebRequestPtr submitting;
  int sent = 0;
  double retryAt = 0;
  double retryDelay = kFirstRetry;

  engine::net::WebRequestPtr reading;
  bool showWhenRead = false;
  engine::net::WebRequestPtr renaming;

  // What the server last said.
  int boardScore = 0;
  engine::Json player;  // rank, name and score; null while not on the board
  std::string key;      // lets this player rename their entry
  engine::Json board;   // the last board read, as the panel shows it
  bool panelOpen = false;
  std::string lastShown;  // the page opened or the message shown

  engine::Scene* scene() const {
    const auto l = link.lock();
    return l ? l->scene : nullptr;
  }
  double now() const {
    engine::Scene* s = scene();
    return s ? s->time() : 0;
  }

  void deliverBoardScore() {
    engine::Scene* s = scene();
    if (s && boardScore > 0) DeliverCompanionCallback(*s, "LeaderBoardScoreCallback", std::to_string(boardScore));
  }

  void keep(int score) {
    pending = score;
    GameData::SaveIntPrefs(kPendingKey, score);
  }

  // The device's place from a reply's member: rank, name, board score, and the key that renames it.
  void takePlayer(const engine::Json* place) {
    if (!place || !place->isObject()) return;
    player = engine::Json::object();
    for (const char* member : {"rank", "name", "score"}) {
      if (const engine::Json* v = place->get(member)) player[member] = *v;
    }
    if (const auto score = ServerReply::IntOf(*place, "score"); score && *score > boardScore) boardScore = *score;
    if (const std::string* k = ServerReply::TextOf(*place, "key")) key = *k;
  }

  void send() {
    if (GameData::ServerHost.empty() || submitting || pending <= 0) return;
    sent = pending;
    submitting = engine::net::postForm(GameData::ServerHost + "leaderboard.php",
                                       fieldsWith({{"phoneId", GameData::Phone_UUID}, {"score", std::to_string(sent)}}));
  }

  void read(bool show) {
    showWhenRead = showWhenRead || show;
    if (reading) return;
    reading = engine::net::get(GameData::ServerHost + "leaderboard.php", fieldsWith({{"phoneId", GameData::Phone_UUID}}),
                               show ? kAsked : engine::net::RequestOptions{});
  }

  void submitted() {
    const auto request = std::exchange(submitting, nullptr);
    const auto reply = ServerReply::Parse(std::string(request->text()));
    const auto best = reply ? ServerReply::IntOf(reply->data(), "score") : std::nullopt;
    if (reply && reply->state() == "success" && best && *best >= sent) {
      takePlayer(&reply->data());
      // Taken, or a better one was on the board already: either way it is kept there now.
      if (pending <= sent) keep(0);
      retryDelay = kFirstRetry;
      deliverBoardScore();
      send();  // a better one that came meanwhile
    } else if (request->status() == 400) {
      // Refused as it stands (over what the board takes): sending it again cannot help.
      engine::log::warning("the leaderboard refused the score " + std::to_string(sent) + ": " +
                           std::string(request->text()));
      if (pending <= sent) keep(0);
    } else {
      engine::log::info("the leaderboard did not take the score " + std::to_string(sent) + " (" +
                        (request->error().empty() ? std::string(request->text()) : request->error()) +
                        "); it is kept and sent again");
      retryAt = now() + retryDelay;
      retryDelay = std::min(kLastRetry, retryDelay * 2);
    }
  }

  void wasRead() {
    const auto request = std::exchange(reading, nullptr);
    const bool show = std::exchange(showWhenRead, false);
    const auto reply = ServerReply::Parse(std::string(request->text()));
    if (!reply || reply->state() != "success") {
      engine::log::info("the leaderboard cannot be read: " + request->error());
      if (show) tell(kNeedsConnection);
      return;
    }
    takePlayer(reply->data().get("player"));
    deliverBoardScore();
    board = engine::Json::object();
    for (const char* member : {"top", "devices"}) {
      if (const engine::Json* m = reply->data().get(member)) board[member] = *m;
    }
    board["player"] = player;
    board["message"] = "";
    if (show) present();
  }

  void renamed() {
    const auto request = std::exchange(renaming, nullptr);
    const auto reply = ServerReply::Parse(std::string(request->text()));
    if (reply && reply->state() == "success") {
      read(true);  // the board anew, with the new name in it
      return;
    }
    const std::string* why = reply ? ServerReply::TextOf(reply->data(), "message") : nullptr;
    board["message"] = why && reply->state() == "error" ? *why : kNeedsConnection;
    if (panelOpen) screen.showPanel(board.dump());
  }

  void present() {
    if (screen.showPanel(board.dump())) {
      panelOpen = true;
      lastShown = "panel";
      if (engine::Scene* s = scene()) s->setHeld(true);
      return;
    }
    engine::net::Fields query = {{"board", boardId()}};
    if (!key.empty()) query.emplace_back("key", key);
    const std::string page = GameData::ServerHost + "leaderboard?" + engine::net::encodeFields(query);
    lastShown = page;
    if (!screen.openPage(page)) engine::log::info("the leaderboard page could not be opened: " + page);
  }

  void tell(const std::string& text) {
    lastShown = text;
    screen.showMessage(text);
  }

  void poll() {
    if (!started) {
      started = true;
      // The board score of a device restored elsewhere comes back with the first answer.
      if (pending > 0) send();
      else if (!GameData::ServerHost.empty()) read(false);
    }
    if (submitting && submitting->done()) submitted();
    if (reading && reading->done()) wasRead();
    if (renaming && renaming->done()) renamed();
    if (!submitting && pending > 0 && now() >= retryAt) send();
  }
};

LeaderboardClient::LeaderboardClient(Screen screen) : state_(std::make_shared<State>()) {
  state_->screen = std::move(screen);
}

LeaderboardClient::~LeaderboardClient() = default;

void LeaderboardClient::attach(engine::Scene& scene) {
  auto link = std::make_shared<SceneLink>(SceneLink{&scene});
  state_->link = link;
  state_->started = false;
  state_->pending = std::max(0, GameData::ReadIntPrefs(kPendingKey, 0));
  state_->panelOpen = false;
  std::weak_ptr<State> weak = state_;
  scene.addPoller([weak, link] {
    const auto state = weak.lock();
    // Ends with the client, or when it polls on another scene.
    if (!state || state->link.lock() != link) return false;
    state->poll();
    return true;
  });
}

void LeaderboardClient::submit(const std::string& score) {
  const int value = DecimalOrZero(score);
  if (value <= 0) {
    engine::log::info("not a score for the leaderboard: " + score);
    return;
  }
  State& s = *state_;
  if (!s.scene()) s.pending = std::max(0, GameData::ReadIntPrefs(kPendingKey, 0));
  if (value > s.pending) s.keep(value);
  // A new best goes out at once, also while an earlier failure waits for its retry.
  if (s.scene()) s.send();
}

void LeaderboardClient::show() {
  if (GameData::ServerHost.empty()) return state_->tell(kNeedsConnection);
  state_->read(true);
}

void LeaderboardClient::rename(const std::string& name) {
  State& s = *state_;
  if (s.key.empty() || s.renaming || GameData::ServerHost.empty()) return;
  s.renaming = engine::net::postForm(GameData::ServerHost + "leaderboard_name.php",
                                     fieldsWith({{"key", s.key}, {"name", name}}), kAsked);
}

void LeaderboardClient::panelClosed() {
  state_->panelOpen = false;
  if (engine::Scene* s = state_->scene()) s->setHeld(false);
}

engine::Json LeaderboardClient::describe() const {
  const State& s = *state_;
  engine::Json out = engine::Json::object();
  out["pending"] = s.pending;
  out["boardScore"] = s.boardScore;
  out["player"] = s.player;
  out["panelOpen"] = s.panelOpen;
  out["lastShown"] = s.lastShown;
  return out;
}

}  // namespace game
