/*
 * Answers the leaderboard's HTTP requests, as JSON for the game and as HTML for the browser page.
 * Each handler checks the request's fields against a rule table, calls Leaderboards, and turns the
 * outcome into a status and body. The JSON handlers take their fields through accept, while the
 * page reads them itself so that its errors are HTML too. Handlers share the settings, the boards
 * and, for reads, a cache of ready reply text that has its own lock.
 */
#include "server/leaderboard_routes.h"

#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "server/leaderboard_page.h"
#include "server/replies.h"

namespace server {
namespace {

// The handlers look fields up by these names, so a name changed here must change there too.
constexpr FieldRule kReadFields[] = {
    {"appId", FieldKind::Count}, {"board", FieldKind::Token}, {"phoneId", FieldKind::PhoneId}};
constexpr FieldRule kSubmitFields[] = {{"appId", FieldKind::Count},
                                       {"board", FieldKind::Token},
                                       {"phoneId", FieldKind::PhoneId},
                                       {"score", FieldKind::BoardScore}};
// The player is named by key instead of phoneId, as in the page's form.
constexpr FieldRule kRenameFields[] = {{"appId", FieldKind::Count},
                                       {"board", FieldKind::Token},
                                       {"key", FieldKind::Token},
                                       {"name", FieldKind::Text}};

// Leaves the key out, since top rows go to everyone; callers add it for the player who asked.
Json rowJson(const BoardRow& row) { return {{"rank", row.rank}, {"name", row.name}, {"score", row.score}}; }

// `what` ends the sentence: "read" or "written".
void failure(httplib::Response& res, const char* what) {
  reply(res, 500, errorBody(kServerFailure, std::string("the leaderboard could not be ") + what));
}

// Board replies carry a player's key: never kept by a cache on the way.
void privateReply(httplib::Response& res, int status, const Json& body) {
  reply(res, status, body);
  res.set_header("Cache-Control", "no-store");
}

// The top of each board as reply text, made once for each Top the boards hand out: most reads
// differ only in the asking device's place.
class TopTexts {
 public:
  // `top` must not be null. The text is returned as a copy, because another thread may replace the
  // held one once the lock is gone.
  std::string of(const std::string& board, const std::shared_ptr<const Leaderboards::Top>& top) {
    std::lock_guard lock(mutex_);
    auto& held = texts_[board];
    // Comparing pointers is enough: the held shared_ptr keeps the old Top alive, so a new one
    // cannot turn up at the same address. A board's first call finds a null pointer and so builds
    // the text.
    if (held.first != top) {
      Json rows = Json::array();
      for (const BoardRow& row : top->rows) rows.push_back(rowJson(row));
      const std::string text =
          Json{{"devices", top->devices}, {"top", std::move(rows)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
      // An empty board gives "devices":0,"top":[], which read() can set between other members of
      // its reply.
      held = {top, text.substr(1, text.size() - 2)};  // the members, without the braces
    }
    return held.second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::pair<std::shared_ptr<const Leaderboards::Top>, std::string>> texts_;
};

void read(const Settings& settings, Leaderboards& boards, TopTexts& texts, const httplib::Request& req,
          httplib::Response& res) {
  const auto fields = accept(settings, req, res, kReadFields);
  if (!fields) return;
  const std::string& board = fields->text("board");
  const auto top = boards.top(board);
  const auto player = boards.byPhone(board, fields->text("phoneId"));
  // A null top or an empty optional means the store failed. A device that is not on the board is
  // no failure: it comes as a PlayerRow with an empty key, and "player" stays null in the reply.
  if (!top || !player) return failure(res, "read");
  Json place = nullptr;
  if (!player->key.empty()) {
    place = rowJson(player->row);
    place["key"] = player->key;
  }
  res.status = 200;
  // Joined by hand so that the shared top is not serialized again for each device; only the short
  // place is.
  res.set_content("{\"state\":\"success\"," + texts.of(board, top) + ",\"player\":" +
                      place.dump(-1, ' ', false, Json::error_handler_t::replace) + "}",
                  "application/json");
  // The place may hold the player's key.
  res.set_header("Cache-Control", "no-store");
}

void submit(const Settings& settings, Leaderboards& boards, const httplib::Request& req, httplib::Response& res) {
  const auto fields = accept(settings, req, res, kSubmitFields);
  if (!fields) return;
  const auto done = boards.submit(fields->text("board"), fields->text("phoneId"), fields->count("score"),
                                  static_cast<int64_t>(std::time(nullptr)));
  switch (done.outcome) {
    case Leaderboards::Submit::Failed:
      return failure(res, "written");
    case Leaderboards::Submit::TooFast:
      // The header gives one level's time, whatever the size of the rise.
      res.set_header("Retry-After", std::to_string(kSecondsPerLevel));
      return reply(res, 429, errorBody(kTooFast, "scores are rising faster than levels can be played"));
    case Leaderboards::Submit::Raised:
    // Both outcomes reply with what the board now holds: a device with 900 that submits 700 gets
    // 900 back, with its rank.
    case Leaderboards::Submit::Kept: {
      Json body = {{"state", "success"}};
      body.update(rowJson(done.player.row));
      body["key"] = done.player.key;
      return privateReply(res, 200, body);
    }
  }
}

void rename(const Settings& settings, Leaderboards& boards, const httplib::Request& req,
                  httplib::Response& res) {
  const auto fields = accept(settings, req, res, kRenameFields);
  if (!fields) return;
  const auto renamed = boards.rename(fields->text("board"), fields->text("key"), fields->text("name"));
  if (renamed.outcome == Leaderboards::Rename::Failed) return failure(res, "written");
  // A refused name is an ordinary answer, sent with status 200 and a message for the player; only
  // a failed store gives a 500.
  if (renamed.outcome == Leaderboards::Rename::Refused) return reply(res, 200, errorBody(kNameRefused, renamed.message));
  Json body = {{"state", "success"}};
  body.update(rowJson(renamed.player.row));
  // No key in this body, so the plain reply is enough.
  reply(res, 200, body);
}

void htmlReply(httplib::Response& res, int status, const std::string& html) {
  res.status = status;
  res.set_content(html, "text/html; charset=utf-8");
  // Allows only inline styles and forms posting to the same origin. A script, image or outside
  // stylesheet added to the page would be blocked until this header names it.
  res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  // The page's address can hold the player's key, which links and loads would otherwise pass on as
  // the referrer.
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("X-Content-Type-Options", "nosniff");
}

// Takes plain text: `why` is escaped here, so callers must not do it.
void pageError(httplib::Response& res, int status, const std::string& why) {
  htmlReply(res, status,
            "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Leaderboard</title></head>"
            "<body><p>" + escapeHtml(why) + "</p></body></html>\n");
}

// The page: board and key in the query (both optional: the game's board, no player), or for a
// rename board, key and name in the form.
void page(Leaderboards& boards, const httplib::Request& req, httplib::Response& res) {
  RequestFields::Params params = paramsOf(req);
  if (!params.count("board")) params.emplace("board", std::string(kGameBoard));
  const bool renaming = req.method == "POST";
  // The rules grow with the request: board alone, board and key for a player's view, or all three
  // for a rename. A POST without a key is thus an error, a GET without one is not.
  std::vector<FieldRule> rules = {{"board", FieldKind::Token}};
  if (renaming || params.count("key")) rules.push_back({"key", FieldKind::Token});
  if (renaming) rules.push_back({"name", FieldKind::Text});
  std::string error;
  const auto fields = RequestFields::read(params, rules, error);
  if (!fields) return pageError(res, 400, error);

  BoardPageView view;
  view.board = fields->text("board");
  if (renaming) {
    const auto renamed = boards.rename(view.board, fields->text("key"), fields->text("name"));
    if (renamed.outcome == Leaderboards::Rename::Done) {
      // After the form, the page as a plain address again, so a reload does not post anew.
      res.status = 303;
      // Encoded so that a character such as & in a value does not start another parameter. The key
      // goes along so that the page shows the player again.
      res.set_header("Location", "leaderboard?board=" + httplib::detail::encode_query_param(view.board) +
                                     "&key=" + httplib::detail::encode_query_param(fields->text("key")));
      return;
    }
    if (renamed.outcome == Leaderboards::Rename::Failed) return pageError(res, 500, "The name could not be changed.");
    // A refused rename goes on to show the board, with the reason and the typed name in the form.
    view.message = renamed.message;
    view.typed = fields->text("name");
  }
  const auto top = boards.top(view.board);
  if (!top) return pageError(res, 500, "The leaderboard cannot be read just now.");
  // A copy, since the Top handed out is const and shared with other requests.
  view.top = *top;
  // More than one rule means a key was asked for, and only then may it be read from the fields.
  if (rules.size() > 1) {
    view.player = boards.byKey(view.board, fields->text("key"));
    if (!view.player) return pageError(res, 500, "The leaderboard cannot be read just now.");
  }
  htmlReply(res, 200, boardPage(view));
  // Any request with a key is kept out of caches, even if the key matches no one. Without a key
  // the page is the same for every visitor and may be reused for two seconds.
  res.set_header("Cache-Control", view.player ? "no-store" : "max-age=2");
}

}  // namespace

// The handlers keep references to `settings` and `boards`, so both must outlive the server's run.
// They run on several connection threads at once. The texts live as long as the read route that
// holds them.
void routeLeaderboards(HttpServer& http, const Settings& settings, Leaderboards& boards) {
  auto texts = std::make_shared<TopTexts>();
  http.Get("/leaderboard.php", [&settings, &boards, texts](const httplib::Request& req, httplib::Response& res) {
    read(settings, boards, *texts, req, res);
  });
  http.Post("/leaderboard.php", [&](const httplib::Request& req, httplib::Response& res) {
    submit(settings, boards, req, res);
  });
  http.Post("/leaderboard_name.php", [&](const httplib::Request& req, httplib::Response& res) {
    rename(settings, boards, req, res);
  });
  http.Get("/leaderboard", [&](const httplib::Request& req, httplib::Response& res) { page(boards, req, res); });
  http.Post("/leaderboard", [&](const httplib::Request& req, httplib::Response& res) { page(boards, req, res); });
}

}  // namespace server
