#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server {

// JSON that keeps its members in the order they were put in, so files and replies read well.
using Json = nlohmann::ordered_json;

// The online settings that app_update.php hands out, read from a JSON file. The file's members
// are named as in the reply; a missing member takes its default, an unknown one or one of the
// wrong type makes the whole file unusable.
class Settings {
 public:
  // The file's settings; a missing file is first written with the defaults. nullopt with a
  // message naming the file and the problem when it cannot be read or written.
  static std::optional<Settings> loadOrCreate(const std::filesystem::path& file, std::string& error);
  // The defaults, also what a missing file is written with.
  static Settings defaults();
  // Settings from JSON text; nullopt with a message when it is not a valid settings object.
  static std::optional<Settings> parse(const std::string& text, std::string& error);

  // The application these settings belong to; requests for another one are refused.
  int appId() const { return values_.at("appId").get<int>(); }
  int configVersion() const { return values_.at("CongfigVersion").get<int>(); }
  int updateVersion() const { return values_.at("updateVer").get<int>(); }
  const std::string& rateAppId() const { return values_.at("iosid").get_ref<const std::string&>(); }

  // The settings members of a reply carrying settings, without "state" and "type".
  Json replyMembers() const;
  const Json& values() const { return values_; }

 private:
  explicit Settings(Json values) : values_(std::move(values)) {}
  Json values_;
};

}  // namespace server
