// The companion's services in the browser: pages open in a new tab, messages and the leaderboard
// in dialogs of the page (page.js), sharing through the browser's share sheet.
#include <emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/desktop.h"

namespace {

EM_JS(int, pelorinta_open_tab, (const char* url), {
  // noopener: the opened page gets no handle on the game's page.
  return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") ? 1 : 0;
});

EM_JS(int, pelorinta_show_message, (const char* title, const char* text), {
  return Module.showMessage ? (Module.showMessage(UTF8ToString(title), UTF8ToString(text)), 1) : 0;
});

EM_JS(int, pelorinta_share, (const char* title, const char* url), {
  if (!navigator.share) return 0;
  navigator.share({title: UTF8ToString(title), url: UTF8ToString(url)}).catch(() => {});
  return 1;
});

EM_JS(int, pelorinta_show_board, (const char* board), {
  return Module.showBoard ? (Module.showBoard(UTF8ToString(board)), 1) : 0;
});

engine::desktop::BoardPanelHandlers& boardHandlers() {
  static engine::desktop::BoardPanelHandlers handlers;
  return handlers;
}

}  // namespace

// The board panel's rename and close buttons (page.js). A handler may show the panel anew,
// which replaces the handlers, so each runs from a copy.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pelorinta_board_rename(const char* name) {
  if (auto rename = boardHandlers().rename) rename(name);
}

EMSCRIPTEN_KEEPALIVE void pelorinta_board_closed() {
  if (auto closed = boardHandlers().closed) closed();
}

}  // extern "C"

namespace engine::desktop {

bool openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    log::info("not a web address, not opened: " + url);
    return false;
  }
  if (!pelorinta_open_tab(url.c_str())) {
    log::info("the browser opened no tab for " + url);
    return false;
  }
  return true;
}

bool showMessage(const std::string& title, const std::string& text) {
  return pelorinta_show_message(title.c_str(), text.c_str()) != 0;
}

bool share(const std::string& title, const std::string& url) {
  return isWebAddress(url) && pelorinta_share(title.c_str(), url.c_str()) != 0;
}

bool showBoardPanel(const std::string& board, BoardPanelHandlers handlers) {
  boardHandlers() = std::move(handlers);
  return pelorinta_show_board(board.c_str()) != 0;
}

}  // namespace engine::desktop
