// What the page asks of the game to behave like an app on a phone (engine/platform/web/phone.js):
// the safe area, the back button, whether the screen must stay on.
#include <emscripten.h>

#include "app/web/session.h"
#include "engine/core/scene.h"
#include "game/gameplay/MainPage.h"
#include "game/ui/GameControl.h"

namespace {

game::GameControl* control() {
  auto& s = app::web::session();
  return s ? s->scene().findObject("GameControl").getComponent<game::GameControl>() : nullptr;
}

}  // namespace

extern "C" {

// The edges of the canvas a notch, a status bar or a gesture bar covers, in canvas pixels.
EMSCRIPTEN_KEEPALIVE void pelorinta_safe_area(int top, int right, int bottom, int left) {
  if (auto& s = app::web::session()) s->scene().setSafeInsets({top, right, bottom, left});
}

// 1 where the phone's back button leaves the game (the title menu), else 0.
EMSCRIPTEN_KEEPALIVE int pelorinta_back_leaves() {
  game::GameControl* c = control();
  return !c || c->BackLeavesGame() ? 1 : 0;
}

// The phone's back button pressed elsewhere: the game's back key.
EMSCRIPTEN_KEEPALIVE void pelorinta_back() {
  if (auto& s = app::web::session()) s->scene().pushKey("Escape");
}

// 1 while a level is being played, when the screen must not dim.
EMSCRIPTEN_KEEPALIVE int pelorinta_level_running() {
  game::GameControl* c = control();
  const auto* page = c ? c->CurGameView.getComponent<game::MainPage>() : nullptr;
  return page && page->Playing() ? 1 : 0;
}

}  // extern "C"
