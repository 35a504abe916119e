// The game in a browser page: one session, one frame per animation frame, and the test hooks
// that page.js offers as window.pelorinta.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/session.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#include "app/web/session.h"
#include "engine/platform/web/main_loop.h"
#include "engine/platform/web/page.h"
#include "engine/platform/web/resource_stream.h"

std::unique_ptr<app::Session>& app::web::session() {
  static std::unique_ptr<app::Session> s;
  return s;
}

namespace {

using app::web::session;

// The copy outlives the call and includes the closing zero byte; whoever receives it must free it.
char* copyOut(const std::string& text) {
  char* p = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(p, text.c_str(), text.size() + 1);
  return p;
}

}  // namespace

extern "C" {

// The page must free the result. Without a session it is the text "null", which still parses as
// JSON.
EMSCRIPTEN_KEEPALIVE char* pelorinta_dump() {
  return copyOut(session() ? app::stateDump(session()->scene()).dump(-1) : std::string("null"));
}

// Null when queued, else the error (both malloc'ed for the page to free).
EMSCRIPTEN_KEEPALIVE char* pelorinta_script(const char* lines) {
  if (!session()) return copyOut("the game is not running");
  std::string error;
  auto commands = app::parseScript(lines, "page script", error);
  if (!commands) return copyOut(error);
  // Reached only if every line parsed, so a bad line queues nothing at all. The new commands run
  // after those still waiting, and script() makes an empty runner if the session began without
  // one.
  session()->script().append(*commands);
  return nullptr;
}

// Stays 0 while a wait or a tap's release is pending, even when no commands are left to read.
EMSCRIPTEN_KEEPALIVE int pelorinta_script_idle() { return !session() || session()->script().finished(); }

// `out` needs room for two floats. Without a session the point is returned unchanged.
EMSCRIPTEN_KEEPALIVE void pelorinta_screen_point(float x, float y, float* out) {
  const engine::Vec2 p = session() ? app::designToScreen(session()->scene(), x, y) : engine::Vec2{x, y};
  out[0] = p.x;
  out[1] = p.y;
}

EMSCRIPTEN_KEEPALIVE int pelorinta_frame_cost_count() { return static_cast<int>(engine::web::frameCostCount()); }
EMSCRIPTEN_KEEPALIVE double pelorinta_frame_cost(int i) { return engine::web::frameCost(static_cast<size_t>(i)); }
EMSCRIPTEN_KEEPALIVE double pelorinta_frame_number() { return session() ? static_cast<double>(session()->frameNumber()) : 0; }

}  // extern "C"

int main(int argc, char** argv) {
  engine::web::logToConsole();
  engine::setResourceStream(engine::web::makePageResourceStream());
  session() = std::make_unique<app::Session>(argc, argv);
  if (auto status = session()->failed()) {
    session().reset();
    engine::web::showStatus("The game could not start (status " + std::to_string(*status) + "); see the console.");
    return *status;
  }
  engine::web::runOnAnimationFrames([] { return session()->frame(); },
                                    [] {
                                      session()->finish();
                                      engine::web::showStatus("The game has ended. Reload the page to play again.");
                                    });
  return 0;
}
