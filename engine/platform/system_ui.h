#pragma once
#include <algorithm>
#include <functional>
#include <string>

namespace engine::system_ui {

// http or https without control characters: the only addresses ever handed to a browser.
inline bool isWebAddress(const std::string& url) {
  const bool control = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return !control && (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0);
}

// Opens an http or https address in the system's browser (in the browser build: a new tab);
// any other address is refused (false) and never reaches a shell.
bool openUrl(const std::string& url);
// A modal message box with an OK button (in the browser build: a dialog on the page); false
// when none could be shown.
bool showMessage(const std::string& title, const std::string& text);
// Shares the page at `url`: the system's share sheet where there is one (a phone's browser),
// else the address goes to the clipboard with a short notice saying so. False when neither
// could be done or `url` is not a web address.
bool share(const std::string& title, const std::string& url);
// The address the game itself was opened from (a browser page's, without its query), or
// empty (the desktop).
std::string ownAddress();

// What the player does in the board panel; called on the main thread between frames.
struct BoardPanelHandlers {
  std::function<void(const std::string& name)> rename;
  std::function<void()> closed;
};
// Shows a leaderboard in a panel over the game, or brings an open one up to date (the browser
// build); false where there is none (the desktop, which opens the board's web page instead).
// `board` is JSON text: {"top": [{"rank", "name", "score"}, ...], "devices": N, "player":
// {"rank", "name", "score"} or null, "message": a line for the player}. Every text is shown as
// text, never as markup.
bool showBoardPanel(const std::string& board, BoardPanelHandlers handlers);

}  // namespace engine::system_ui
