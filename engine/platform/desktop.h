#pragma once
#include <string>

namespace engine::desktop {

// Opens an http or https address in the system's browser; any other address is refused (false)
// and never reaches a shell.
bool openUrl(const std::string& url);
// A modal message box with an OK button; false when none could be shown.
bool showMessage(const std::string& title, const std::string& text);

}  // namespace engine::desktop
