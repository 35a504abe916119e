#pragma once
#include <string>

namespace engine::web {

// Engine log lines go to the browser console: errors as console errors, warnings as warnings.
void logToConsole();

// A line over the game on the page, e.g. why it stopped (empty hides it).
void showStatus(const std::string& text);

}  // namespace engine::web
