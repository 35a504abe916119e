#include "game/services/LinkSettings.h"

#include "engine/storage/store.h"
#include "game/services/GameData.h"
#include "game/services/ServerReply.h"

namespace game::LinkSettings {
namespace {

bool isWeb(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

// A relative link's only way out of the server's folder would be a scheme or a host of its own.
bool isPlainPath(const std::string& link) {
  return link.find(':') == std::string::npos && link.rfind("//", 0) != 0 && link.find('\\') == std::string::npos;
}

// The pages a settings reply names unless its server was told otherwise: the server's own.
const char* serverPageOf(const std::string& key) {
  if (key == "FaceBookUrl") return "about.html#social";
  if (key == "FeedBackUrl") return "about.html#feedback";
  return "./";
}

std::string& fieldOf(const std::string& key) {
  if (key == "FaceBookUrl") return GameData::FaceBookUrl;
  if (key == "FeedBackUrl") return GameData::FeedBackUrl;
  return GameData::more_url;
}

}  // namespace

std::string Resolve(const std::string& link, const std::string& base) {
  if (isWeb(link)) return link;
  if (link.empty() || !isWeb(base) || !isPlainPath(link)) return {};
  std::string path = link;
  while (path.rfind("./", 0) == 0) path.erase(0, 2);
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  return (base.back() == '/' ? base : base + "/") + path;
}

void Apply(const std::string& replyText, const engine::Json& data) {
  for (const char* key : kKeys) {
    const std::string* link = replyText.find(key) != std::string::npos ? ServerReply::TextOf(data, key) : nullptr;
    if (!link) continue;
    const std::string resolved = Resolve(*link, GameData::ServerHost);
    fieldOf(key) = resolved;
    GameData::SaveStringPrefs(key, resolved);
  }
}

void ReadStored() {
  for (const char* key : kKeys) {
    if (engine::prefs().hasKey(key)) {
      // Empty too: the server said that this link opens nothing.
      fieldOf(key) = engine::prefs().getString(key);
    } else if (isWeb(GameData::ServerHost)) {
      // A first start leaves the settings for the next one; until they come, the server's own
      // pages stand in for the maker's, so a new player's links answer too.
      fieldOf(key) = Resolve(serverPageOf(key), GameData::ServerHost);
    }
  }
}

}  // namespace game::LinkSettings
