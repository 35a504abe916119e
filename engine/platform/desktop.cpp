/*
 * Opens web addresses in the system's browser and shows message boxes through SDL, reporting
 * failure as false.
 */
#include "engine/platform/desktop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine::desktop {
namespace {

bool webAddress(const std::string& url) {
  // The unsigned char parameter matters: as a negative signed char, a UTF-8 byte such as 0xC3
  // would count as below 0x20.
  const bool control = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  // rfind from position 0 can match only at the start, so it tests the prefix alone.
  return !control && (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0);
}

}  // namespace

bool openUrl(const std::string& url) {
  if (!webAddress(url)) {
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

}  // namespace engine::desktop
