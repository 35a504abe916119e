/*
 * Copies the online state into members of the caller's JSON object, as it stands at the moment of
 * the call. Settings come straight from the GameData fields, while the sent events and the
 * promotion come from components looked up by object name in the scene, and the companion
 * describes itself. Parts that are not there leave an empty array or object, except the promotion,
 * whose member is then left out.
 */
#include "game/services/OnlineStateDump.h"

#include "game/services/AndroidInterface.h"
#include "game/services/Companion.h"
#include "game/services/FlowAds.h"
#include "game/services/GameData.h"
#include "game/services/UHttp.h"

namespace game {
namespace {

engine::Json onlineSettings() {
  engine::Json s = engine::Json::object();
  s["ServerHost"] = GameData::ServerHost;
  s["TxtServiceHost"] = GameData::TxtServiceHost;
  s["ImageServiceHost"] = GameData::ImageServiceHost;
  s["needUpdateOnline"] = GameData::needUpdateOnline;
  s["web_config_version"] = GameData::web_config_version;
  s["updateVersion"] = GameData::updateVersion;
  s["update_time_cha"] = GameData::update_time_cha;
  s["InAdShow"] = GameData::InAdShow;
  s["IAd_Show"] = GameData::IAd_Show;
  s["IAd_Unit"] = GameData::IAd_Unit;
  s["RateAppId"] = GameData::RateAppId;
  s["tujian_icon"] = GameData::tujian_icon;
  s["tujian_appId"] = GameData::tujian_appId;
  s["tuijian_Rate"] = GameData::tuijian_Rate;
  s["flowtujian_icon"] = GameData::flowtujian_icon;
  s["flowtui_appleId"] = GameData::flowtui_appleId;
  s["earn_gem"] = GameData::earn_gem;
  return s;
}

// The order of the tests decides: a loaded promotion wins over a failure, and a failure over a
// request that was never made.
std::string promotionState(const FlowAds& ads) {
  if (ads.loadAds) return ads.Image.activeSelf() ? "shown" : "ready";
  if (ads.loadFailed) return "failed";
  if (!ads.Http) return "not loaded";
  // Reached with a request made and neither flag set. The stored mark of the current
  // flowtui_appleId then tells the two apart: 1 gives "retired", while 0 or no entry gives
  // "loading".
  return GameData::ReadIntPrefs(FlowAds::RetiredKey(GameData::flowtui_appleId), 0) == 1 ? "retired" : "loading";
}

}  // namespace

void DumpOnlineState(engine::Scene& scene, engine::Json& out) {
  out["NetAvailable"] = GameData::NetAvailable;
  out["activate_bool"] = GameData::activate_bool;
  out["online"] = onlineSettings();
  engine::Json events = engine::Json::array();
  if (const auto* android = scene.findObject("AndroidManager").getComponent<AndroidInterface>()) {
    for (const auto& [name, arg] : android->SentEvents) {
      engine::Json e = engine::Json::object();
      e["event"] = std::string(name.c_str());  // without the NUL that ends "SubmitScoreAuto"
      e["arg"] = arg;
      events.push_back(std::move(e));
    }
  }
  out["companionEvents"] = std::move(events);
  engine::Json companion = engine::Json::object();
  if (const auto c = CurrentCompanion()) c->describe(companion);
  out["companion"] = std::move(companion);
  // Without the component no "promotion" member is written at all, so a reader of the dump must
  // test for it.
  if (const auto* ads = scene.findObject("FlowAds").getComponent<FlowAds>()) {
    engine::Json p = engine::Json::object();
    p["state"] = promotionState(*ads);
    p["x"] = ads->gameObject().position().x;
    p["y"] = ads->gameObject().position().y;
    out["promotion"] = std::move(p);
  }
}

}  // namespace game
