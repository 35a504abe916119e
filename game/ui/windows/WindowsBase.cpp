/*
 * Runs a modal window from opening to closing: it takes a number, places the window, animates it
 * in and later animates it out. init needs IOType and Backdrop set beforehand; it starts a tween
 * whose completion comes back by name through Answer as WindowsIn. Hide starts the way out, and
 * its tween carries the reason until Answer hands it to WindowsOut. Ids and WinsPool are shared by
 * all windows, so Dispose and onDestroy both give the number back through ReleaseNumber.
 */
#include "game/ui/windows/WindowsBase.h"

#include <algorithm>
#include <string>

#include "engine/core/static_state.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/audio/SoundManage.h"
#include "game/display/BaseEase.h"
#include "game/display/GameScoreScript.h"
#include "game/base/Utility.h"
#include "game/services/FlowAds.h"
#include "game/services/GameData.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/ScreenAdaptation.h"

namespace game {

std::vector<int> WindowsBase::Ids;
std::vector<int> WindowsBase::WinsPool;

namespace {

constexpr float kBackdropFade = 0.3f;

// Fills the pool while the program starts. It has to stay below the definitions of Ids and
// WinsPool, because such objects in one source file are initialised in the order they are written.
const bool kInitialised = (WindowsBase::ResetStatics(), true);
const bool kResetRegistered = engine::registerStaticReset(&WindowsBase::ResetStatics);

// The fade itself lasts kBackdropFade whatever the delay. Hide picks the delay so that both end
// together: for IOType 3 that is 0.1 + 0.8 - 0.3 = 0.6 seconds of waiting.
void fadeBackdrop(engine::GameObject backdrop, float alpha, float delay) {
  if (!backdrop) return;
  engine::TweenOptions o;
  o.time = kBackdropFade;
  o.delay = delay;
  o.ease = &BaseEase::linear;
  backdrop.scene()->tweens().fadeTo(backdrop, alpha, o);
}

}  // namespace

void WindowsBase::ResetStatics() {
  Ids.clear();
  for (int i = 0; i < kPoolSize; ++i) Ids.push_back(i);
  WinsPool.clear();
}

bool WindowsBase::Contain(int w_id) { return std::find(WinsPool.begin(), WinsPool.end(), w_id) != WinsPool.end(); }

void WindowsBase::init() {
  // An Id of kPoolSize or more, set before init, is the window's own and stays out of the draw;
  // anything lower, the default 0 included, is replaced by a drawn number.
  if (Id < kPoolSize) {
    if (Ids.empty()) {
      // More windows than numbers: this one stays unnumbered rather than taking a number twice.
      engine::log::error("WindowsBase: no free window number");
    } else {
      // Erasing the drawn number keeps two open windows from sharing it. With 3, 7 and 12 left, at
      // = 1 gives 7 and leaves 3 and 12.
      const int at = Utility::randRange(0, static_cast<int>(Ids.size()) - 1);
      Id = Ids[static_cast<size_t>(at)];
      Ids.erase(Ids.begin() + at);
      pooled_ = true;
    }
  }
  WinsPool.push_back(Id);
  numbered_ = true;
  LogPool("init");

  engine::GameObject self = gameObject();
  if (Backdrop) {
    // The backdrop becomes a sibling of the window, not a child, so the window's scaling and
    // sliding do not carry it along; that is also why it is destroyed separately.
    Backdrop.setParent(self.parent());
    Follow(Backdrop, ScreenEdge::Centre);
    CoverScreen(Backdrop);
    for (engine::Renderer* r : Backdrop.getComponents<engine::Renderer>()) r->material().color.a = 0;
    fadeBackdrop(Backdrop, 1, 0);
  }
  Follow(self, IOType == 3 ? ScreenEdge::Bottom : ScreenEdge::Centre);

  engine::TweenOptions o;
  o.onComplete = engine::TweenCall{"WindowsIn", self, nullptr};
  engine::TweenSystem& tweens = scene().tweens();
  const engine::Vec3 place = self.position();
  switch (IOType) {
    case 1:
      o.time = 0.4f;
      o.ease = &BaseEase::easeOutBack;
      tweens.scaleFrom(self, {0, 0, 0}, o);
      break;
    case 2:
      self.setPosition({ScreenAdaptation::PageWidth(), place.y, place.z});
      o.time = 0.5f;
      o.ease = &BaseEase::easeOutBack;
      tweens.moveTo(self, place, o, engine::Space::World, engine::AxisX);
      break;
    case 3:
      self.setPosition({place.x, -ScreenAdaptation::PageHeight(), place.z});
      o.time = 0.5f;
      tweens.moveTo(self, place, o, engine::Space::World, engine::AxisY);
      break;
    default:
      break;
  }
}

void WindowsBase::Hide(const std::string& Type) {
  // Two buttons pressed while the window closes would hand two reasons to the page.
  if (closing_) return;
  closing_ = true;
  engine::GameObject self = gameObject();
  engine::TweenOptions o;
  o.onComplete = engine::TweenCall{"WindowsOut", self, engine::makeParams({{"Type", Type}})};
  engine::TweenSystem& tweens = scene().tweens();
  const engine::Vec3 place = self.position();
  switch (IOType) {
    case 1:
      o.time = 0.4f;
      o.ease = &BaseEase::easeInBack;
      tweens.scaleTo(self, {0, 0, 0}, o);
      break;
    case 2:
      o.time = 0.4f;
      o.delay = 0.1f;
      o.ease = &BaseEase::easeInBack;
      // The window came in from the right and leaves to the left, hence the negative width.
      tweens.moveTo(self, {-ScreenAdaptation::PageWidth(), place.y, place.z}, o, engine::Space::World, engine::AxisX);
      break;
    case 3:
      o.time = 0.8f;
      o.delay = 0.1f;
      tweens.moveTo(self, {place.x, -ScreenAdaptation::PageHeight(), place.z}, o, engine::Space::World, engine::AxisY);
      break;
    default:
      return;
  }
  // The dim lifts evenly over the end of the close, gone when the window is.
  fadeBackdrop(Backdrop, 0, o.delay + o.time - kBackdropFade);
}

void WindowsBase::Refit() {
  AdapteInterface::Refit();
  CoverScreen(Backdrop);
}

void WindowsBase::CoverScreen(engine::GameObject backdrop) {
  const auto* r = backdrop.getComponent<engine::Renderer>();
  if (!r || r->sprite.w <= 0 || r->sprite.h <= 0) return;
  // Well past every edge of the screen, also where the safe band stands off its centre.
  const float w = ScreenAdaptation::view_width + 2, h = ScreenAdaptation::view_height + 4;
  // The factor 100 counts 100 sprite pixels to a unit: a view 6 units wide asks for 8, so a sprite
  // 400 pixels wide gets a scale of 8 * 100 / 400 = 2.
  backdrop.setLocalScale({w * 100 / static_cast<float>(r->sprite.w), h * 100 / static_cast<float>(r->sprite.h), 1});
}

void WindowsBase::Dispose() {
  ReleaseNumber();
  Game.reset();
  if (Backdrop) Backdrop.destroy();
  AdapteInterface::Dispose();
}

// A window that goes with its page, without its own Dispose, still gives its number back.
void WindowsBase::onDestroy() {
  ReleaseNumber();
  if (Backdrop) Backdrop.destroy();
}

// Works once per init: Dispose and a later onDestroy may both come here, and numbered_ turns the
// second call into nothing.
void WindowsBase::ReleaseNumber() {
  if (!numbered_) return;
  numbered_ = false;
  // Only a drawn number returns to Ids; the search keeps it from standing there twice, which would
  // let two windows draw it.
  if (pooled_ && Id < kPoolSize && std::find(Ids.begin(), Ids.end(), Id) == Ids.end()) Ids.push_back(Id);
  pooled_ = false;
  auto it = std::find(WinsPool.begin(), WinsPool.end(), Id);
  if (it != WinsPool.end()) WinsPool.erase(it);
  LogPool("Dispose");
}

void WindowsBase::LogPool(const char* what) const {
  if (!GameData::IsDebug) return;
  engine::log::info(std::string("WindowsBase==") + what + "===" + std::to_string(Id) + "====" +
                    std::to_string(GetWinNum()) + "===" + std::to_string(Ids.size()));
}

void WindowsBase::ButtonSound() const {
  GameControl* control = Game ? Game->Control.get() : nullptr;
  if (control && control->Sound) control->Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
}

// The sound comes before the guard in Hide, so a second press during the close is still heard but
// starts nothing.
void WindowsBase::CloseWith(const std::string& button) {
  ButtonSound();
  Hide(button);
}

void WindowsBase::MoreGames() const {
  ButtonSound();
  GameData::ShowMoreGame();
}

void WindowsBase::ReportClose(std::string_view handler, const std::string& Type) const {
  if (Game) engine::SendMessage(Game.gameObject(), handler, engine::makeParams({{"ButtonName", Type}}));
}

engine::Params WindowsBase::CountUpTo(int target, double delay, engine::GameObject callbackTarget) {
  engine::Params p = engine::makeParams({{"addNum", int64_t{GameScoreScript::CountStep(target)}}});
  if (delay > 0) p->set("delay", delay);
  if (callbackTarget) {
    p->set("callback", std::string("showInfoComplete"));
    p->set("callbackTarget", callbackTarget);
  }
  return p;
}

namespace {
FlowAds* promotionOf(const engine::Ref<PageInterface>& page) {
  GameControl* control = page ? page->Control.get() : nullptr;
  return control ? control->FlowAdsObject.get() : nullptr;
}
}  // namespace

void WindowsBase::ShowFlowAds(float xx, float yy) const {
  if (FlowAds* ads = promotionOf(Game)) ads->ShowFlowAds(xx, yy);
}

void WindowsBase::HideFlowAds() const {
  if (FlowAds* ads = promotionOf(Game)) ads->HideFlowAds();
}

void WindowsBase::SetTouch(engine::GameObject button, bool on) {
  if (auto* c = button.getComponent<engine::Collider2D>()) c->setEnabled(on);
}

// Goes down the whole tree with the same order at each level. Children added later are not
// reached, so it has to run again once new digits exist.
void WindowsBase::PutOnLayer(engine::GameObject root, int order) {
  for (engine::Renderer* r : root.getComponents<engine::Renderer>()) {
    r->sortingLayer = kLayer;
    r->orderInLayer = order;
  }
  for (engine::GameObject child : root.children()) PutOnLayer(child, order);
}

bool WindowsBase::Answer(std::string_view name, const engine::Params& params) {
  // Built on the first call and shared by all windows. Names it does not hold go on to
  // AdapteInterface; a missing parameter table turns into an empty reason.
  static const engine::MessageTable<WindowsBase> table{
      {"WindowsIn", [](WindowsBase& w, const engine::Params&) { w.WindowsIn(); }},
      {"WindowsOut",
       [](WindowsBase& w, const engine::Params& p) { w.WindowsOut(p ? p->getText("Type") : std::string()); }},
  };
  return table.call(*this, name, params) || AdapteInterface::Answer(name, params);
}

}  // namespace game
