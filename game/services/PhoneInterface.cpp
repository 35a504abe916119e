#include "game/services/PhoneInterface.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/net/web.h"
#include "game/base/LevelConfig.h"
#include "game/services/GameData.h"
#include "game/services/ServerReply.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

using Kind = ServerReply::Kind;

void debugLog(const std::string& line) {
  if (GameData::IsDebug) engine::log::debug(line);
}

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

void updateComplete(PhoneInterface& bridge, const std::string& state, int type) {
  bridge.dispatchEvent(kEventUpdateComplete, std::make_shared<UpdateEvent>(state, type));
}

// The settings members of a type-1 reply, in the order they are applied, with what they read.
struct SettingsRow {
  const char* key;
  ServerReply::Member member;
};
constexpr SettingsRow kSettingsRows[] = {
    {"iosid", {"iosid", Kind::Text}},
    {"updateVersion", {"updateVer", Kind::Integer}},
    {"Submit_Cha", {"Submit_Cha", Kind::Integer}},
    {"InAdShow", {"InAdShow", Kind::Integer}},
    {"TuiRate", {"TuiRate", Kind::Integer}},
    {"TuiIcon", {"TuiIcon", Kind::Text}},
    {"TuiAppId", {"TuiAppId", Kind::Text}},
    {"IAdShow", {"IAd_Show", Kind::Integer}},
    {"IAdUnit", {"IAd_Unit", Kind::TextOrNull}},
    {"FlowTuiIcon", {"FlowTuiIcon", Kind::Text}},
    {"FlowTuiAppleId", {"FlowTuiAppleId", Kind::Text}},
};

bool settingsFit(const ServerReply& reply) {
  if (!reply.OptionalFits({{"CongfigVersion", Kind::Integer}, {"iosid", Kind::Text}})) return false;
  if (reply.state() == "error") return reply.Has({{"error_type", Kind::Integer}});
  if (reply.state() != "success") return true;
  if (!reply.Has({{"type", Kind::Integer}})) return false;
  if (reply.Int("type") != 1) return true;
  for (const SettingsRow& row : kSettingsRows) {
    if (row.member.name != "iosid" && !reply.Has({row.member})) return false;
  }
  return true;
}

bool restoreFits(const ServerReply& reply) {
  if (!reply.OptionalFits({{"iosid", Kind::Text}, {"Gems", Kind::Integer}})) return false;
  if (reply.state() != "success") return true;
  if (!reply.Has({{"type", Kind::Integer}})) return false;
  return reply.Int("type") != 2 ||
         reply.Has({{"score", Kind::Text}, {"LevelScoreString", Kind::Text}, {"LevelStarString", Kind::Text}});
}

// Waits for the request, then hands its outcome to `handle` once.
template <class Handle>
void exchange(PhoneInterface& bridge, std::string name, std::function<engine::net::WebRequestPtr()> start,
              Handle handle) {
  auto request = std::make_shared<engine::net::WebRequestPtr>();
  bridge.startSequence(std::move(name))
      .then([request, start = std::move(start)] { *request = start(); })
      .waitUntil([request] { return *request && (*request)->done(); })
      .then([request, handle = std::move(handle)] { handle(**request); });
}

bool differs(const std::string& current, const std::string* value) { return value && *value != current; }

void storeText(std::string& field, const std::string& key, const std::string& value) {
  field = value;
  GameData::SaveStringPrefs(key, value);
}

void storeInt(int& field, const std::string& key, int value) {
  field = value;
  GameData::SaveIntPrefs(key, value);
}

int decimalOrZero(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end ? value : 0;
}

bool inRange(size_t size, int index) { return index >= 0 && static_cast<size_t>(index) < size; }

void creditGems(int gems) {
  const int64_t sum = int64_t{GameConfig::GemsNum} + gems;
  GameConfig::GemsNum = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  GameData::SaveGemNum(false);
}

void raiseHighScore(int value) {
  const int index = GameData::levelMode_Index;
  if (!inRange(GameData::HIGHSCORE.size(), index) || !inRange(GameData::SubmitHighScore.size(), index)) return;
  const auto slot = static_cast<size_t>(index);
  if (GameData::SubmitHighScore[slot] < value) GameData::SubmitHighScore[slot] = value;
  if (GameData::getHighScore(index) < value) GameData::HIGHSCORE[slot] = value;
  GameData::saveHighSore(index, false);
}

void restoreList(const std::string& type, const std::string* text) {
  if (text && GameData::GetUnlockLevel(*text) > LevelConfig::unlock_level) {
    GameData::LoadGameData(GameData::levelMode_Index, type, *text);
  }
}

}  // namespace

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
  query.emplace_back("ver", std::to_string(GameData::IsDebug ? 0 : GameData::updateVersion));
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "GET_UPDATE",
      [query] {
        auto request = engine::net::get(GameData::ServerHost + "app_update.php", query);
        debugLog(request->url());
        return request;
      },
      [self](const engine::net::WebRequest& r) {
        if (!self) return;
        if (!r.error().empty() || r.text().empty()) {
          if (!r.error().empty()) debugLog("error :" + r.error());
          if (GameData::IsDebug) updateComplete(*self, "error", 1);
          GameData::NetAvailable = 0;
          return;
        }
        debugLog(std::string(r.text()));
        std::optional<ServerReply> reply = ServerReply::Parse(std::string(r.text()));
        if (!reply || !settingsFit(*reply)) return;
        GameData::NetAvailable = 1;
        self->SaveKeyValue("CongfigVersion", &reply->text(), reply->data());
        if (reply->state() == "success") {
          if (reply->Int("type") == 1) {
            for (const SettingsRow& row : kSettingsRows) self->SaveKeyValue(row.key, &reply->text(), reply->data());
          }
          updateComplete(*self, "success", 1);
        } else if (reply->state() == "error") {
          updateComplete(*self, "error", reply->Int("error_type"));
        }
      });
}

void PhoneInterface::GET() {
  const engine::net::Fields query = describedDeviceFields();
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "GET",
      [query] {
        auto request = engine::net::get(GameData::ServerHost + "app_request.php", query);
        debugLog("===RequestGameData===================================" + request->url());
        return request;
      },
      [self](const engine::net::WebRequest& r) {
        if (!self) return;
        if (!r.error().empty() || r.text().empty()) {
          debugLog(r.error().empty() ? "error============================" : "error :" + r.error());
          GameData::NetAvailable = 0;
          return;
        }
        debugLog(std::string(r.text()));
        std::optional<ServerReply> reply = ServerReply::Parse(std::string(r.text()));
        if (!reply || !restoreFits(*reply)) return;
        GameData::NetAvailable = 1;
        self->SaveKeyValue("iosid", &reply->text(), reply->data());
        self->SaveKeyValue("activate", &reply->text(), reply->data());
        if (reply->state() == "success" && reply->Int("type") == 2) {
          for (const char* key : {"score", "LevelScoreString", "LevelStarString"}) {
            self->SaveKeyValue(key, &reply->text(), reply->data());
          }
        }
      });
}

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
      *this, "PostLeveStarAndScore",
      [form] { return engine::net::postForm(GameData::ServerHost + "app_request.php", form); },
      [self](const engine::net::WebRequest& r) {
        if (!self || !r.error().empty() || r.text().empty()) return;
        debugLog(std::string(r.text()));
        std::optional<ServerReply> reply = ServerReply::Parse(std::string(r.text()));
        if (!reply || !reply->OptionalFits({{"iosid", Kind::Text}})) return;
        self->SaveKeyValue("iosid", &reply->text(), reply->data());
      });
}

void PhoneInterface::Activate_Impl() {
  const engine::net::Fields query = describedDeviceFields();
  engine::Ref<PhoneInterface> self(this);
  exchange(
      *this, "Activate_Impl",
      [query] { return engine::net::get(GameData::ServerHost + "activate.php", query); },
      [self](const engine::net::WebRequest& r) {
        if (!self) return;
        if (!r.error().empty()) debugLog("error :" + r.error());
        if (!r.error().empty() || r.text().empty()) return;
        debugLog(std::string(r.text()));
        std::optional<ServerReply> reply = ServerReply::Parse(std::string(r.text()));
        if (!reply || !reply->OptionalFits({{"CongfigVersion", Kind::Integer}})) return;
        self->SaveKeyValue("CongfigVersion", &reply->text(), reply->data());
        if (reply->state() == "success") self->SaveKeyValue("activate", nullptr, reply->data());
      });
}

void PhoneInterface::SaveKeyValue(const std::string& key, const std::string* JsonStr, const engine::Json& data) {
  auto textHas = [JsonStr](const char* name) { return JsonStr && JsonStr->find(name) != std::string::npos; };
  auto intOf = [&data](const char* name) { return ServerReply::IntOf(data, name); };
  auto textOf = [&data](const char* name) { return ServerReply::TextOf(data, name); };

  if (key == "CongfigVersion") {
    const std::optional<int> v = intOf("CongfigVersion");
    if (textHas("CongfigVersion") && v && *v > 0 && *v > GameData::web_config_version) {
      storeInt(GameData::web_config_version, "web_config_version", *v);
    }
  } else if (key == "iosid") {
    const std::string* v = textOf("iosid");
    if (textHas("iosid") && differs(GameData::RateAppId, v)) storeText(GameData::RateAppId, "RateAppId", *v);
  } else if (key == "updateVersion") {
    if (const std::optional<int> v = intOf("updateVer")) storeInt(GameData::updateVersion, "updateVersion", *v);
  } else if (key == "Submit_Cha") {
    const std::optional<int> v = intOf("Submit_Cha");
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
      GameData::SaveIntPrefs(GameData::tujian_appId + "_tui", 0);
      GameData::SaveIntPrefs("LastPopTuiTimes", 0);
      storeText(GameData::tujian_appId, "tujian_appId", *v);
    }
  } else if (key == "IAdShow") {
    const std::optional<int> v = intOf("IAd_Show");
    if (v && *v != GameData::IAd_Show) storeInt(GameData::IAd_Show, "IAdShow", *v);
  } else if (key == "IAdUnit") {
    const std::string* v = textOf("IAd_Unit");  // none for null
    if (v && !v->empty() && *v != GameData::IAd_Unit) storeText(GameData::IAd_Unit, "IAdUnit", *v);
  } else if (key == "FlowTuiIcon") {
    const std::string* v = textOf("FlowTuiIcon");
    if (differs(GameData::flowtujian_icon, v)) storeText(GameData::flowtujian_icon, "flowtujian_icon", *v);
  } else if (key == "FlowTuiAppleId") {
    const std::string* v = textOf("FlowTuiAppleId");
    if (differs(GameData::flowtui_appleId, v)) {
      GameData::SaveIntPrefs(GameData::flowtui_appleId + "_flowtui", 0);
      storeText(GameData::flowtui_appleId, "flowtui_appleId", *v);
    }
  } else if (key == "activate") {
    const std::optional<int> gems = intOf("Gems");
    if (GameData::activate_bool == 0 && textHas("Gems") && gems) creditGems(*gems);
    storeInt(GameData::activate_bool, "activate", 1);
  } else if (key == "score") {
    const std::string* v = textOf("score");
    const int value = v ? decimalOrZero(*v) : 0;
    if (value > 0) raiseHighScore(value);
  } else if (key == "LevelScoreString") {
    restoreList("score", textOf("LevelScoreString"));
  } else if (key == "LevelStarString") {
    restoreList("star", textOf("LevelStarString"));
  }
}

}  // namespace game
