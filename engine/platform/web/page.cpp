/*
 * Passes engine log lines to the browser console by level, and status text to the page's
 * onGameStopped hook, if it has set one.
 */
#include "engine/platform/web/page.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace {

EM_JS(void, pelorinta_console, (int level, const char* text), {
  const line = UTF8ToString(text);
  if (level >= 3) console.error(line);
  else if (level == 2) console.warn(line);
  else if (level == 1) console.log(line);
  else console.debug(line);
});

EM_JS(void, pelorinta_status, (const char* text), {
  if (Module.onGameStopped) Module.onGameStopped(UTF8ToString(text));
});

}  // namespace

namespace engine::web {

void logToConsole() {
  log::setSink([](log::Level level, std::string_view text) {
    // A string_view need not end in a null byte, which UTF8ToString relies on, hence the copy.
    const std::string line(text);
    pelorinta_console(static_cast<int>(level), line.c_str());
  });
}

void showStatus(const std::string& text) { pelorinta_status(text.c_str()); }

}  // namespace engine::web
