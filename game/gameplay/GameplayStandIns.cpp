/*
 * Supplies a coin that shrinks away when told to close and then has the level remove it. Messages
 * arrive by name through Answer: "init" stores the page and the time, "gotoAndPlay" starts the
 * shrinking tween, and the tween's end calls "Hidden".
 */
#include "game/gameplay/GameplayStandIns.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"

namespace game {

void CoinStandIn::gotoAndPlay(const std::string& frame) {
  // The first closing request wins. TimeoutCoin repeats its message while the coin is still
  // shrinking, and without this test each repeat would start another tween.
  if (closing || (frame != "coinTimeout" && frame != "hitCoin")) return;
  closing = true;
  engine::TweenOptions o;
  o.time = frame == "hitCoin" ? 0.25f : 0.5f;
  o.onComplete = engine::TweenCall{"Hidden", gameObject(), nullptr};
  scene().tweens().scaleTo(gameObject(), {0, 0, 0}, o);
}

void CoinStandIn::Hidden() {
  MainPage* page = rootMovie.get();
  // Going through the level also empties its coin reference, which AddCoin needs before it places
  // another.
  if (page && page->level) {
    page->level->CoinHideCallBack();
  } else {
    Dispose();
  }
}

bool CoinStandIn::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<CoinStandIn> table{
      {"init",
       [](CoinStandIn& c, const engine::Params& p) {
         if (!p) return;
         if (engine::GameObject page = p->getObject("rootMovie")) c.rootMovie = page.getComponent<MainPage>();
         c.addTime = p->getReal("addTime");
       }},
      {"gotoAndPlay",
       [](CoinStandIn& c, const engine::Params& p) { c.gotoAndPlay(p ? p->getText("Frame") : std::string()); }},
      {"Hidden", [](CoinStandIn& c, const engine::Params&) { c.Hidden(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

void RegisterGameplayStandIns(engine::Templates& templates) {
  if (!templates.has("Coin")) {
    templates.add("Coin", [](engine::GameObject root) {
      root.addComponent<CoinStandIn>();
      MakePictureChild(root, "bg", "game/coin.png", 0);
    });
  }
}

}  // namespace game
