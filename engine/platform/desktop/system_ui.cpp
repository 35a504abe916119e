/*
 * Hands links, messages and clipboard text to the desktop through SDL. A link must pass
 * isWebAddress before SDL gets it, and a refused or failed request comes back as false.
 */
#include "engine/platform/system_ui.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::system_ui {

bool openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    log::info("not a web address, not opened: " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::info(std::string("could not open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool showMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

// Sharing here is a copy to the clipboard, which gets the bare url. True means the copy worked,
// even if the message box could not be shown.
bool share(const std::string& title, const std::string& url) {
  if (!isWebAddress(url)) return false;
  if (SDL_SetClipboardText(url.c_str()) != 0) {
    log::info(std::string("could not copy ") + url + ": " + SDL_GetError());
    return false;
  }
  showMessage(title, "The game's address is copied, ready to paste:\n" + url);
  return true;
}

std::string ownAddress() { return {}; }

bool showBoardPanel(const std::string&, BoardPanelHandlers) { return false; }

}  // namespace engine::system_ui
