/*
 * Sends the device's requests to the game server and brings the replies into the GameData fields
 * and the stored preferences. The public calls forward to request methods, which gather their
 * fields at once and pass them to exchange; that runs sending, waiting and handling as a sequence
 * on the bridge. The handlers parse the reply and pass its members one at a time to SaveKeyValue,
 * which holds the rule for each. GET_UPDATE and GET also set NetAvailable, and GET_UPDATE alone
 * raises the update event.
 */
#include "game/services/PhoneInterface.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/net/web_request.h"
#include "engine/storage/store.h"
#include "game/services/GameData.h"
#include "game/services/LinkSettings.h"
#include "game/services/ServerReply.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

void debugLog(const std::string& line) {
  if (GameData::IsDebug) engine::log::debug(line);
}

// Built when a request method is called, not when its sequence sends, so later changes to these
// values do not reach a request already started.
engine::net::Fields deviceFields() {
  return {{"appId", std::to_string(GameData::appId)},
          {"phoneType", PhoneInterface::PhoneType()},
          {"phoneId", GameData::Phone_UUID}};
}

engine::net::Fields describedDeviceFields() {
  engine::net::Fields fields = deviceFields();
  fields.emplace_back("Ratio", GameData::PhoneRatio);
  fields.emplace_back("PName", GameData::Phone_Name);
  return fields;
}

// The type is 1 for a success and for a transport failure in debug mode; for an error reply it is
// the server's own error_type.
void updateComplete(PhoneInterface& bridge, const std::string& state, int type) {
  bridge.dispatchEvent(kEventUpdateComplete, std::make_shared<UpdateEvent>(state, type));
}

// The settings members of a type-1 reply, in the order they are applied.
constexpr const char* kSettingsKeys[] = {"iosid",   "updateVersion", "Submit_Cha", "InAdShow",   "TuiRate",       "TuiIcon",
                                         "TuiAppId", "IAdShow",       "IAdUnit",    "FlowTuiIcon", "FlowTuiAppleId"};

// How an exchange ended: a transport error (none when it came) and the reply text.
struct Outcome {
  // Empty when a reply came, which does not mean there is one to read: the text may be empty too,
  // so handlers test both.
  std::string error;
  std::string text;
};

// Sends the request made by `start` for the address `ServerHost` + `path`, waits for it, then
// hands its outcome to `handle` once. Without a server address nothing is sent and the exchange
// fails at once, as a request that cannot connect does.
template <class Handle>
void exchange(PhoneInterface& bridge, std::string name, std::string path,
              std::function<engine::net::WebRequestPtr(const std::string& url)> start, Handle handle) {
  // A shared slot, since the request is made in the first step and read in the later two. It stays
  // null when nothing was sent.
  auto request = std::make_shared<engine::net::WebRequestPtr>();
  bridge.startSequence(std::move(name))
      .then([request, path = std::move(path), start = std::move(start)] {
        if (!GameData::ServerHost.empty()) *request = start(GameData::ServerHost + path);
      })
      .waitUntil([request] { return !*request || (*request)->done(); })
      .then([request, handle = std::move(handle)] {
        // The wait above lets a null slot through, so an exchange without a server ends here with
        // an error text and its handler still runs.
        if (!*request) return handle(Outcome{"no server address", {}});
        const engine::net::WebRequest& r = **request;
        handle(Outcome{r.error(), std::string(r.text())});
      });
}

// False for a missing member, so callers may dereference the value once this is true. An empty
// text counts as a value: "a" against "" differs and will replace it.
bool differs(const std::string& current, const std::string* value) { return value && *value != current; }

// Field and stored copy are written together so that they agree. The key is passed apart because
// its name may differ from the field's and from the reply's member.
void storeText(std::string& field, const std::string& key, const std::string& value) {
  field = value;
  GameData::SaveStringPrefs(key, value);
}

void storeInt(int& field, const std::string& key, int value) {
  field = value;
  GameData::SaveIntPrefs(key, value);
}

}  // namespace

// Anything that is not IPHONE reports itself as "android".
std::string PhoneInterface::PhoneType() { return GameData::Platform == GameConfig::IPHONE ? "iphone" : "android"; }

std::string PhoneInterface::adaptationHost(const std::string& hostStr, const std::string& part) {
  std::string host = hostStr;
  if (!host.empty() && host.back() == '/') host.pop_back();
  return host + ":" + part;
}

void PhoneInterface::UpdateOnlineConfig() { GET_UPDATE(); }
void PhoneInterface::RequestGameData() { GET(); }
void PhoneInterface::Activate() { Activate_Impl(); }
void PhoneInterface::SaveLeveStarAndScore(int score, const std::string& stardata, const std::string& scoredata) {
  PostLeveStarAndScore(score, stardata, scoredata);
}

void PhoneInterface::GET_UPDATE() {
  engine::net::Fields query = deviceFields();
  // Debug mode sends 0 in place of the version held, without changing updateVersion itself.
  query.emplace_back("ver", std::to_string(GameData::IsDebug ? 0 : GameData::updateVersion));
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "GET_UPDATE", "app_update.php",
      [query](const std::string& url) {
        auto request = engine::net::get(url, query);
        debugLog(request->url());
        return request;
      },
      [self](const Outcome& r) {
        // The reply may come after the bridge is gone; then nothing of it is applied.
        if (!self) return;
        if (!r.error.empty() || r.text.empty()) {
          if (!r.error.empty()) debugLog("error :" + r.error);
          // Only debug mode tells listeners of a failed exchange. Otherwise NetAvailable is its
          // one trace.
          if (GameData::IsDebug) updateComplete(*self, "error", 1);
          GameData::NetAvailable = 0;
          return;
        }
        debugLog(r.text);
        // Whatever the reply holds, the server answered.
        GameData::NetAvailable = 1;
        std::optional<ServerReply> reply = ServerReply::Parse(r.text);
        // An answer that does not parse leaves NetAvailable at 1 and raises no event.
        if (!reply) return;
        // Taken before the state is looked at, so an error reply can raise the version too.
        self->SaveKeyValue("CongfigVersion", &reply->text(), reply->data());
        if (reply->state() == "success") {
          if (reply->Int("type") == 1) {
            // The settings are stored before the event below goes out, so its listeners find the
            // new values in GameData.
            for (const char* key : kSettingsKeys) self->SaveKeyValue(key, &reply->text(), reply->data());
            LinkSettings::Apply(reply->text(), reply->data());
          }
          // Raised for a success of any type, also when no settings were applied; the 1 here is
          // not the reply's type.
          updateComplete(*self, "success", 1);
        } else if (reply->state() == "error") {
          // An error reply without a readable error_type raises no event.
          if (const std::optional<int> type = reply->Int("error_type")) updateComplete(*self, "error", *type);
        }
      });
}

// Raises no event, whatever the outcome: callers see the result in GameData alone.
void PhoneInterface::GET() {
  const engine::net::Fields query = describedDeviceFields();
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "GET", "app_request.php",
      [query](const std::string& url) {
        auto request = engine::net::get(url, query);
        debugLog("===RequestGameData===================================" + request->url());
        return request;
      },
      [self](const Outcome& r) {
        if (!self) return;
        if (!r.error.empty() || r.text.empty()) {
          debugLog(r.error.empty() ? "error============================" : "error :" + r.error);
          GameData::NetAvailable = 0;
          return;
        }
        GameData::NetAvailable = 1;
        debugLog(r.text);
        std::optional<ServerReply> reply = ServerReply::Parse(r.text);
        if (!reply) return;
        // One transaction: the registration, the gems and the progress land together or not at
        // all, so a start cut short asks again and a repeat credits nothing twice.
        engine::prefs().transaction([&] {
          // These two do not depend on the reply's state or type. Only the score and the level
          // texts below need a success of type 2.
          self->SaveKeyValue("iosid", &reply->text(), reply->data());
          self->SaveKeyValue("activate", &reply->text(), reply->data());
          if (reply->state() == "success" && reply->Int("type") == 2) {
            for (const char* key : {"score", "LevelScoreString", "LevelStarString"}) {
              self->SaveKeyValue(key, &reply->text(), reply->data());
            }
          }
        });
      });
}

// Sends the gems as they are at the call, beside the progress passed in. A failed post is not
// repeated here and leaves NetAvailable as it was; from a reply only iosid is taken.
void PhoneInterface::PostLeveStarAndScore(int score, const std::string& stardata, const std::string& scoredata) {
  engine::net::Fields form = deviceFields();
  form.emplace_back("gems", std::to_string(GameConfig::GemsNum));
  form.emplace_back("score", std::to_string(score));
  form.emplace_back("lStarString", stardata);
  form.emplace_back("lScoreString", scoredata);
  form.emplace_back("Ratio", GameData::PhoneRatio);
  form.emplace_back("PName", GameData::Phone_Name);
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "PostLeveStarAndScore", "app_request.php",
      [form](const std::string& url) { return engine::net::postForm(url, form); },
      [self](const Outcome& r) {
        if (!self || !r.error.empty() || r.text.empty()) return;
        debugLog(r.text);
        std::optional<ServerReply> reply = ServerReply::Parse(r.text);
        if (reply) self->SaveKeyValue("iosid", &reply->text(), reply->data());
      });
}

void PhoneInterface::Activate_Impl() {
  const engine::net::Fields query = describedDeviceFields();
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "Activate_Impl", "activate.php",
      [query](const std::string& url) { return engine::net::get(url, query); },
      [self](const Outcome& r) {
        if (!self) return;
        if (!r.error.empty()) debugLog("error :" + r.error);
        if (!r.error.empty() || r.text.empty()) return;
        debugLog(r.text);
        std::optional<ServerReply> reply = ServerReply::Parse(r.text);
        if (!reply) return;
        self->SaveKeyValue("CongfigVersion", &reply->text(), reply->data());
        // The null text makes the "Gems" test in SaveKeyValue fail, so this path marks the device
        // as registered but credits no gems.
        if (reply->state() == "success") self->SaveKeyValue("activate", nullptr, reply->data());
      });
}

// The key picks a rule and is not always the member's name: "updateVersion" reads updateVer,
// "IAdShow" reads IAd_Show and "IAdUnit" reads IAd_Unit. An unknown key changes nothing. JsonStr
// may be null, which rules out the version, iosid and the gems, as those need their name in the
// reply text.
void PhoneInterface::SaveKeyValue(const std::string& key, const std::string* JsonStr, const engine::Json& data) {
  // A plain search of the whole text, which would also match inside another member's value, so its
  // users read the typed value from data as well.
  auto textHas = [JsonStr](const char* name) { return JsonStr && JsonStr->find(name) != std::string::npos; };
  auto intOf = [&data](const char* name) { return ServerReply::IntOf(data, name); };
  auto textOf = [&data](const char* name) { return ServerReply::TextOf(data, name); };

  if (key == "CongfigVersion") {
    const std::optional<int> v = intOf("CongfigVersion");
    // The version only rises: with 5 held, a reply of 4 or 5 is ignored and 6 is stored.
    if (textHas("CongfigVersion") && v && *v > 0 && *v > GameData::web_config_version) {
      storeInt(GameData::web_config_version, "web_config_version", *v);
    }
  } else if (key == "iosid") {
    const std::string* v = textOf("iosid");
    if (textHas("iosid") && differs(GameData::RateAppId, v)) storeText(GameData::RateAppId, "RateAppId", *v);
  } else if (key == "updateVersion") {
    // Stored without any comparison, so the server can also lower it, from 7 to 3 say.
    if (const std::optional<int> v = intOf("updateVer")) storeInt(GameData::updateVersion, "updateVersion", *v);
  } else if (key == "Submit_Cha") {
    const std::optional<int> v = intOf("Submit_Cha");
    // Zero or less keeps the value already held.
    if (v && *v > 0) storeInt(GameData::update_time_cha, "updateTimeCha", *v);
  } else if (key == "InAdShow") {
    const std::optional<int> v = intOf("InAdShow");
    if (v && *v != GameData::InAdShow) storeInt(GameData::InAdShow, "InAdShow", *v);
  } else if (key == "TuiRate") {
    const std::optional<int> v = intOf("TuiRate");
    if (v && *v != GameData::tuijian_Rate) storeInt(GameData::tuijian_Rate, "tuijian_Rate", *v);
  } else if (key == "TuiIcon") {
    const std::string* v = textOf("TuiIcon");
    if (differs(GameData::tujian_icon, v)) storeText(GameData::tujian_icon, "tujian_icon", *v);
  } else if (key == "TuiAppId") {
    const std::string* v = textOf("TuiAppId");
    if (differs(GameData::tujian_appId, v)) {
      // The key is built from the old id, so this must come before the new id is stored. Going
      // from "11" to "22" resets "11_tui" and leaves "22_tui" as it was.
      GameData::SaveIntPrefs(GameData::tujian_appId + "_tui", 0);
      GameData::SaveIntPrefs("LastPopTuiTimes", 0);
      storeText(GameData::tujian_appId, "tujian_appId", *v);
    }
  } else if (key == "IAdShow") {
    const std::optional<int> v = intOf("IAd_Show");
    if (v && *v != GameData::IAd_Show) storeInt(GameData::IAd_Show, "IAdShow", *v);
  } else if (key == "IAdUnit") {
    const std::string* v = textOf("IAd_Unit");  // none for null
    // An empty text keeps the unit already held, unlike the icons and ids, where it replaces the
    // old value.
    if (v && !v->empty() && *v != GameData::IAd_Unit) storeText(GameData::IAd_Unit, "IAdUnit", *v);
  } else if (key == "FlowTuiIcon") {
    const std::string* v = textOf("FlowTuiIcon");
    if (differs(GameData::flowtujian_icon, v)) storeText(GameData::flowtujian_icon, "flowtujian_icon", *v);
  } else if (key == "FlowTuiAppleId") {
    const std::string* v = textOf("FlowTuiAppleId");
    if (differs(GameData::flowtui_appleId, v)) {
      // As with TuiAppId, the mark reset is that of the old id, so the order of these two lines
      // matters.
      GameData::SaveIntPrefs(GameData::flowtui_appleId + "_flowtui", 0);
      storeText(GameData::flowtui_appleId, "flowtui_appleId", *v);
    }
  } else if (key == "activate") {
    const std::optional<int> gems = intOf("Gems");
    // What is stored counts too: another game on this store may have been registered meanwhile.
    const bool registered = GameData::activate_bool != 0 || GameData::ReadIntPrefs("activate", 0) != 0;
    // With neither mark set, a reply with Gems 50 credits 50; the same reply again finds the mark
    // and credits nothing.
    if (!registered && textHas("Gems") && gems) GameData::CreditGems(*gems);
    // Set even when the reply named no gems, and after the test above, which would otherwise find
    // its own mark.
    storeInt(GameData::activate_bool, "activate", 1);
  } else if (key == "score") {
    // A missing or unreadable score becomes 0, and nothing at or below 0 is passed on.
    const int value = ServerReply::DecimalOf(data, "score").value_or(0);
    if (value > 0) GameData::RaiseHighScore(value);
  } else if (key == "LevelScoreString") {
    // The level texts go to the level mode that is current when the reply is handled, not when it
    // was asked for.
    if (const std::string* v = textOf("LevelScoreString")) GameData::LoadGameData(GameData::levelMode_Index, "score", *v);
  } else if (key == "LevelStarString") {
    if (const std::string* v = textOf("LevelStarString")) GameData::LoadGameData(GameData::levelMode_Index, "star", *v);
  }
}

}  // namespace game
