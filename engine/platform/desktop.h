#pragma once
#include <algorithm>
#include <string>

namespace engine::desktop {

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
// Offers the page at `url` to the system's share sheet; false where there is none (the desktop).
bool share(const std::string& title, const std::string& url);

}  // namespace engine::desktop
