/*
 * Builds the leaderboard page as one HTML string from a BoardPageView and keeps no state.
 * boardPage starts from the fixed head, adds the player count, then the section with the rename
 * form for a player who is on the board, then the table of the top rows or a note that there are
 * none. Names, keys, messages and typed text pass through escapeHtml before they join the markup;
 * numbers go in as digits.
 */
#include "server/leaderboard_page.h"

namespace server {
namespace {

constexpr const char* kHead = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="no-referrer">
<title>Pelorinta leaderboard</title>
<style>
  body { margin: 0; background: #06263a; color: #e8f4fa; font: 17px/1.45 "DejaVu Sans", system-ui, sans-serif; }
  main { max-width: 32em; margin: 0 auto; padding: 1em 0.8em 2em; }
  h1 { color: #f2c14e; font-size: 1.6em; margin: 0.2em 0 0.1em; text-align: center; }
  .count { text-align: center; margin: 0 0 1em; color: #9cc3d8; }
  .you { background: #0d4466; border: 2px solid #f2c14e; border-radius: 12px; padding: 0.6em 0.9em; margin-bottom: 1.2em; }
  .you h2 { font-size: 1.05em; margin: 0 0 0.3em; color: #f2c14e; }
  .you p { margin: 0.2em 0; }
  form { display: flex; flex-wrap: wrap; gap: 0.5em; align-items: center; margin-top: 0.5em; }
  label { flex: 1 1 12em; }
  input { font: inherit; width: 100%; box-sizing: border-box; padding: 0.35em 0.5em; border-radius: 8px; border: 1px solid #9cc3d8; }
  button { font: inherit; font-weight: bold; padding: 0.4em 1.2em; border: 0; border-radius: 10px; background: #f2c14e; color: #3a2500; }
  .refused { color: #ffb4a8; font-weight: bold; }
  table { width: 100%; border-collapse: collapse; }
  th, td { padding: 0.35em 0.4em; text-align: left; }
  th { color: #9cc3d8; font-weight: normal; border-bottom: 1px solid #2c5f7d; }
  td.rank, th.rank { width: 3em; text-align: right; }
  td.score, th.score { text-align: right; }
  tr:nth-child(even) td { background: #0a3552; }
  tr.mine td { background: #f2c14e; color: #3a2500; font-weight: bold; }
  .empty { text-align: center; color: #9cc3d8; }
</style>
</head>
<body>
<main>
<h1>Leaderboard</h1>
)";

// 1234567 as "1,234,567".
std::string grouped(int score) {
  std::string digits = std::to_string(score);
  // Works from the right, so a comma put in never shifts the places still to come: 1234567 gets
  // one at 4, then one at 1. With three digits or fewer, nothing is put in.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

// Reads view.player unchecked, so call it only when a player is set.
std::string playerSection(const BoardPageView& view) {
  const PlayerRow& p = *view.player;
  std::string html = "<section class=\"you\">\n<h2>You</h2>\n<p>Rank " + std::to_string(p.row.rank) + ": <b>" +
                     escapeHtml(p.row.name) + "</b>, " + grouped(p.row.score) + " points</p>\n";
  if (!view.message.empty()) html += "<p class=\"refused\">" + escapeHtml(view.message) + "</p>\n";
  // After a refused rename the box keeps what was typed, ready to be corrected, while the heading
  // above still shows the name on the board.
  const std::string& shown = view.message.empty() ? p.row.name : view.typed;
  // The hidden board and key are what the POST handler finds the player by. The values stand in
  // double quotes, so they rely on escapeHtml replacing quotes too.
  html += "<form method=\"post\" action=\"leaderboard\">\n"
          "<input type=\"hidden\" name=\"board\" value=\"" + escapeHtml(view.board) + "\">\n"
          "<input type=\"hidden\" name=\"key\" value=\"" + escapeHtml(p.key) + "\">\n"
          "<label>Your name <input name=\"name\" maxlength=\"20\" autocomplete=\"off\" value=\"" +
          escapeHtml(shown) + "\"></label>\n<button>Change</button>\n</form>\n</section>\n";
  return html;
}

}  // namespace

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the & of a replacement is not escaped again: A&B becomes A&amp;B.
  // Bytes outside these five, UTF-8 sequences included, are copied unchanged.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string boardPage(const BoardPageView& view) {
  std::string html = kHead;
  const int64_t n = view.top.devices;
  html += "<p class=\"count\">" + std::to_string(n) + (n == 1 ? " player" : " players") + "</p>\n";
  // An empty key means the player was looked up but is not on the board: no section then.
  if (view.player && !view.player->key.empty()) html += playerSection(view);
  if (view.top.rows.empty()) {
    html += "<p class=\"empty\">No scores yet: win a level to be the first.</p>\n";
  } else {
    html += "<table>\n<thead><tr><th class=\"rank\">#</th><th>Name</th><th class=\"score\">Score</th></tr></thead>\n"
            "<tbody>\n";
    for (const BoardRow& row : view.top.rows) {
      // Rows carry no key, so the player's own is found by name, which is unique within a board.
      const bool mine = view.player && !view.player->key.empty() && row.name == view.player->row.name;
      html += std::string(mine ? "<tr class=\"mine\">" : "<tr>") + "<td class=\"rank\">" + std::to_string(row.rank) +
              "</td><td>" + escapeHtml(row.name) + "</td><td class=\"score\">" + grouped(row.score) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }
  // Closes the elements that kHead left open.
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace server
