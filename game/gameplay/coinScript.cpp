/*
 * Gives a coin its picture and plays one of two closing animations on that picture. Both end in
 * HideCompleted, which the tween calls by name through Answer and which passes removal to the
 * level. If the level has gone by then, the coin disposes of itself.
 */
#include "game/gameplay/coinScript.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "engine/tween/tween.h"
#include "game/display/BaseEase.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"

namespace game {
namespace {

constexpr float kTimeoutShrink = 0.4f;
constexpr float kHitGrow = 0.5f;
constexpr float kHitFade = 0.52f;
constexpr float kHitScale = 3;
constexpr float kHitAlpha = 0.1f;

}  // namespace

LevelLink::LevelLink(const Level* level) {
  if (level) page_ = level->rootMovie;
}

// Looked up afresh on each call, so a page or level that has disappeared gives null instead of a
// stale pointer.
Level* LevelLink::get() const {
  MainPage* page = page_.get();
  return page ? page->level.get() : nullptr;
}

void coinScript::init() {
  addTime = 0;
  if (ConinObj || Coin_link.empty()) return;  // a second init keeps the one picture
  ConinObj = scene().instantiate(Coin_link, gameObject());
}

void coinScript::gotoAndPlay(const std::string& Frame) {
  // The call is aimed at the coin, which holds the script, while the tweens act on its picture
  // child.
  const engine::TweenCall hidden{"HideCompleted", gameObject(), nullptr};
  if (Frame == "coinTimeout") {
    engine::TweenOptions shrink;
    shrink.time = kTimeoutShrink;
    shrink.ease = BaseEase::byName("easeInBack");
    shrink.onComplete = hidden;
    scene().tweens().scaleTo(ConinObj, {0, 0, 0}, shrink);
  } else if (Frame == "hitCoin") {
    engine::TweenOptions grow;
    grow.time = kHitGrow;
    grow.ease = BaseEase::byName("easeInBack");
    scene().tweens().scaleTo(ConinObj, {kHitScale, kHitScale, kHitScale}, grow);
    // Growing and fading run together, but only the fade reports the end: it lasts 0.52 s against
    // 0.5 s, so the growth is not cut short.
    engine::TweenOptions fade;
    fade.time = kHitFade;
    fade.onComplete = hidden;
    scene().tweens().fadeTo(ConinObj, kHitAlpha, fade);
  }
}

void coinScript::HideCompleted() {
  // Both closing animations may end on one frame; the first has removed the coin.
  if (gameObject().destroying()) return;
  if (Level* level = Tmp_level.get()) {
    level->CoinHideCallBack();
  } else {
    Dispose();  // no level is left to do it
  }
}

void coinScript::Dispose() {
  Tmp_level.reset();
  ConinObj = {};
  BaseSprite::Dispose();
}

bool coinScript::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<coinScript> table{
      {"init",
       [](coinScript& c, const engine::Params& p) {
         // Must come before the parameters are read, because init() sets addTime back to 0 and
         // would wipe the value sent.
         c.init();
         if (!p) return;
         if (const engine::GameObject page = p->getObject("rootMovie")) {
           c.Tmp_level = LevelLink(engine::Ref<MainPage>(page.getComponent<MainPage>()));
         }
         if (p->has("addTime")) c.addTime = static_cast<float>(p->getReal("addTime"));
       }},
      {"gotoAndPlay",
       [](coinScript& c, const engine::Params& p) {
         if (p) c.gotoAndPlay(p->getText("Frame"));
       }},
      {"HideCompleted", [](coinScript& c, const engine::Params&) { c.HideCompleted(); }},
  };
  // Names not in the table fall through to the base class.
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

void coinScript::RegisterTemplate(engine::Templates& templates) {
  templates.add("CoinPicture", [](engine::GameObject root) {
    root.addComponent<engine::Renderer>().sprite = engine::pictureFrame("game/coin.png");
  });
  // The link is set here because init() makes no picture while Coin_link is empty.
  templates.add("Coin", [](engine::GameObject root) { root.addComponent<coinScript>().Coin_link = "CoinPicture"; });
}

}  // namespace game
