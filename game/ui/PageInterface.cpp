/*
 * Turns prompt requests into a popup under the page, and the name of the pressed button back into
 * an action. A rating or recommendation request passes the open-popup check, the odds unless
 * forced, its own conditions and last a stored time stamp. MakePrompt then builds the popup, and
 * PopupObj holds it until PopUpCloseHandle or Dispose clears it. The sound and music handlers push
 * the GameData flags to the controller's players and do nothing without a controller.
 */
#include "game/ui/PageInterface.h"

#include <algorithm>

#include "engine/core/static_state.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/audio/SoundManage.h"
#include "game/base/Utility.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/services/publicMethods.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/windows/Popup.h"

namespace game {

int PageInterface::PopRateTime = 10000;
int PageInterface::PopTuiTime = 10000;

namespace {

// The stamp rule shared by both prompt kinds: at most one prompt per `period` stamp seconds.
// The stamp falls back at the turn of the year; the difference is then negative and refuses.
bool EnablePop(const char* key, int period) {
  // Offline requests are refused before the stamp is touched, so they don't use up the period.
  if (GameData::NetAvailable == 0) return false;
  const int last = std::max(0, GameData::ReadIntPrefs(key, 0));
  const int now = publicMethods::GetTimes();
  // With a period of 10000 and a last stamp of 50000, 59999 is refused and 60000 passes. Passing
  // stores the new stamp at once, so a call that returns true is itself what starts the next wait.
  if (now - last < period) return false;
  GameData::SaveIntPrefs(key, now);
  return true;
}

// A roll of the prompt odds: `tuijian_Rate` chances in ten.
bool OddsAllow() { return Utility::randRange(0, 9) < GameData::tuijian_Rate; }

// The key holds the app id, so each recommended app has its own viewed mark and a new one can be
// offered after an old one was viewed.
std::string TuiKey() { return GameData::tujian_appId + "_tui"; }

PhoneInterface* Bridge() { return GameData::GameInterface.get(); }

void DebugLine(const std::string& text) {
  if (GameData::IsDebug) engine::log::debug(text);
}

}  // namespace

void PageInterface::OnInit(GameControl* game, int pageIndex, engine::Params /*Para*/) {
  Control = game;
  PAGE_INDEX = pageIndex;
  init = true;
}

void PageInterface::ButtonSound() {
  if (Control && Control->Sound) Control->Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
}

void PageInterface::SoundSelectHandle() {
  if (!Control || !Control->Sound) return;
  if (GameData::sound) {
    Control->Sound->UnMute();
  } else {
    Control->Sound->Mute();
  }
}

void PageInterface::MusicSelectHandle() {
  if (!Control || !Control->Music) return;
  if (GameData::music) {
    Control->Music->UnMute();
  } else {
    Control->Music->Mute();
  }
}

void PageInterface::FeedBackHandle() {
  ButtonSound();
  const bool phone = GameData::Platform == GameConfig::ANDROID || GameData::Platform == GameConfig::IPHONE;
  // The bridge pointer can be empty, so it is tested as well as the platform.
  if (phone && Bridge()) Bridge()->ShowFeedBack();
}

void PageInterface::FaceBookHandle() {
  ButtonSound();
  const bool phone = GameData::Platform == GameConfig::ANDROID || GameData::Platform == GameConfig::IPHONE;
  if (phone && Bridge()) Bridge()->ShowFaceBook();
}

bool PageInterface::EnablePopRate() { return EnablePop("LastPopRateTimes", PopRateTime); }
bool PageInterface::EnablePopTui() { return EnablePop("LastPopTuiTimes", PopTuiTime); }

void PageInterface::ShowPopUpRate(bool Show) {
  if (GameData::Platform != GameConfig::IPHONE) return;
  DebugLine("ShowPopUpRate============" + GameData::RateAppId + "====" + std::to_string(GameData::Rated));
  if (PopupObj) return;
  // Show skips only the odds; the conditions below and the stamp still apply.
  if (!Show && !OddsAllow()) return;
  // EnablePopRate stays last because it writes the stamp: a request refused for another reason
  // must not start a new wait.
  if (GameData::RateAppId.empty() || GameData::Rated == 1 || !EnablePopRate()) return;
  // The third value is the name PopUpCloseHandle compares, so both places must change together.
  // "close" matches no branch there and just closes the popup.
  MakePrompt({{0, 0, ""}, {1, 0, ""}, {2, 0, "like"}, {2, 1, "nolike"}, {3, 2, "close"}});
}

void PageInterface::showTuijianApp(bool Show) {
  DebugLine("showTuijianApp============" + GameData::RateAppId + "====" + std::to_string(GameData::Rated) +
            "===" + std::to_string(GameData::tuijian_Rate));
  if (PopupObj) return;
  if (!Show && !OddsAllow()) return;
  // As with the rating prompt, the stamp check comes last so that a missing icon or an app already
  // viewed leaves the stamp alone.
  if (GameData::tujian_icon.empty() || GameData::tujian_appId.empty() ||
      GameData::ReadIntPrefs(TuiKey(), 0) == 1 || !EnablePopTui()) {
    return;
  }
  MakePrompt({{0, 2, ""}, {4, 0, ""}, {2, 3, "view"}, {3, 2, "close"}});
}

void PageInterface::ShowThanksPop() {
  if (PopupObj) return;
  MakePrompt({{0, 0, ""}, {1, 1, ""}, {3, 2, "close"}});
}

void PageInterface::MakePrompt(std::initializer_list<PromptPart> parts) {
  engine::GameObject obj = scene().instantiate(PopUp_link, gameObject());
  // An instance without a Popup component is destroyed and PopupObj stays empty, so later prompts
  // aren't blocked.
  auto* popup = obj.getComponent<Popup>();
  if (!popup) {
    obj.destroy();
    return;
  }
  PopupObj = popup;
  popup->Game = this;
  std::vector<poppara> list;
  for (const PromptPart& p : parts) list.push_back({p.type, p.title_id, p.ButtonName});
  popup->init(list);
}

bool PageInterface::enableTuijian() const {
  return !GameData::tujian_appId.empty() && GameData::ReadIntPrefs(TuiKey(), 0) != 1;
}

void PageInterface::viewTuijianApp() {
  // The viewed mark is saved before the bridge is tested, so the app counts as viewed even when no
  // store page can be opened.
  GameData::SaveIntPrefs(TuiKey(), 1);
  if (!Bridge()) return;
  if (GameData::Platform == GameConfig::IPHONE) {
    Bridge()->OpenAppleAppPage(GameData::tujian_appId);
  } else {
    Bridge()->OpenGooglePlay(GameData::tujian_appId);
  }
}

void PageInterface::PopUpCloseHandle(const std::string& ButtonName) {
  if (Popup* popup = PopupObj.get()) popup->Dispose();
  // The reference is cleared before the name is acted on, since ShowThanksPop gives up while
  // PopupObj is set.
  PopupObj.reset();
  if (ButtonName == "like") {
    GameData::Rated = 1;
    GameData::SaveIntPrefs("Rated", 1);
    if (Bridge()) Bridge()->OpenRatePage();
  } else if (ButtonName == "nolike") {
    // A dislike also counts as rated, which stops further rating prompts. The static serves this
    // run and the preference keeps the answer.
    GameData::Rated = 1;
    GameData::SaveIntPrefs("Rated", 1);
    ShowThanksPop();
  } else if (ButtonName == "view") {
    viewTuijianApp();
  }
}

void PageInterface::OfferPrompt() {
  if (Utility::randRange(0, 9) > 4) {
    showTuijianApp(false);
  } else {
    ShowPopUpRate(false);
  }
}

// The popup goes first, as it points back to this page through Game. With Control cleared,
// ButtonSound and the sound and music handlers do nothing.
void PageInterface::Dispose() {
  if (Popup* popup = PopupObj.get()) popup->Dispose();
  PopupObj.reset();
  Control.reset();
  AdapteInterface::Dispose();
}

bool PageInterface::Answer(std::string_view name, const engine::Params& params) {
  // Missing params are allowed: Show then counts as false, so the odds apply, and an absent
  // ButtonName becomes empty text, which only closes the popup.
  static const engine::MessageTable<PageInterface> table{
      {"ShowPopUpRate", [](PageInterface& p, const engine::Params& a) { p.ShowPopUpRate(a && a->getBool("Show")); }},
      {"showTuijianApp", [](PageInterface& p, const engine::Params& a) { p.showTuijianApp(a && a->getBool("Show")); }},
      {"PopUpCloseHandle",
       [](PageInterface& p, const engine::Params& a) { p.PopUpCloseHandle(a ? a->getText("ButtonName") : ""); }},
  };
  return table.call(*this, name, params) || AdapteInterface::Answer(name, params);
}

// The values repeat the initialisers at the top of the file and must be kept equal to them.
void PageInterface::ResetStatics() {
  PopRateTime = 10000;
  PopTuiTime = 10000;
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kResetRegistered = engine::registerStaticReset(&PageInterface::ResetStatics);
}  // namespace

}  // namespace game
