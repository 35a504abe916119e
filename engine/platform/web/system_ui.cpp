// The companion's services in the browser: pages open in a new tab, messages and the leaderboard
// in dialogs of the page (page.js), sharing through the browser's share sheet.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/system_ui.h"

namespace {

// noopener: the opened page gets no handle on the game's page. With it the browser answers null
// whether or not the tab opened, so there is nothing to check.
EM_JS(void, pelorinta_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(int, pelorinta_show_message, (const char* title, const char* text), {
  return Module.showMessage ? (Module.showMessage(UTF8ToString(title), UTF8ToString(text)), 1) : 0;
});

// The share sheet, else the clipboard and a short notice over the canvas.
EM_JS(int, pelorinta_share, (const char* title, const char* url), {
  const address = UTF8ToString(url);
  if (navigator.share) {
    navigator.share({title: UTF8ToString(title), url: address}).catch(() => {});
    return 1;
  }
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(address).then(() => {
    const notice = document.createElement("div");
    notice.className = "pelorinta-notice";
    notice.textContent = "Link copied";
    notice.style.cssText = "position:fixed;left:50%;bottom:12%;transform:translateX(-50%);" +
        "padding:10px 18px;border-radius:18px;background:rgba(16,32,46,.88);color:#fff4d6;" +
        "font:bold 16px sans-serif;pointer-events:none;z-index:10";
    document.body.appendChild(notice);
    setTimeout(() => notice.remove(), 2000);
  }, () => {});
  return 1;
});

EM_JS(char*, pelorinta_own_address, (), {
  return stringToNewUTF8(location.origin + location.pathname);
});

EM_JS(int, pelorinta_show_board, (const char* board), {
  return Module.showBoard ? (Module.showBoard(UTF8ToString(board)), 1) : 0;
});

engine::system_ui::BoardPanelHandlers& boardHandlers() {
  static engine::system_ui::BoardPanelHandlers handlers;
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

namespace engine::system_ui {

bool openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    log::info("not a web address, not opened: " + url);
    return false;
  }
  pelorinta_open_tab(url.c_str());
  return true;
}

bool showMessage(const std::string& title, const std::string& text) {
  return pelorinta_show_message(title.c_str(), text.c_str()) != 0;
}

bool share(const std::string& title, const std::string& url) {
  return isWebAddress(url) && pelorinta_share(title.c_str(), url.c_str()) != 0;
}

std::string ownAddress() {
  char* address = pelorinta_own_address();
  std::string out = address ? address : "";
  free(address);
  return out;
}

bool showBoardPanel(const std::string& board, BoardPanelHandlers handlers) {
  boardHandlers() = std::move(handlers);
  return pelorinta_show_board(board.c_str()) != 0;
}

}  // namespace engine::system_ui
