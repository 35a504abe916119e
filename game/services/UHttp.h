#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/render/pictures.h"

namespace game {

// Loads one picture or one text per use: from the packaged resources, from the cache folder in
// the data folder, or from a web host (a download is cached for the next start). The outcome is
// an event on the loader itself: "http_locd_comleted" (a text comes as a TxtEvent, a picture is
// in `texture`) or "http_locd_error".
class UHttp : public engine::EventDispatcher {
 public:
  std::string_view className() const override { return "UHttp"; }

  static const std::string EVENT_HTTP_LOCDCOMPLTE;
  static const std::string EVENT_HTTP_ERROR;
  static constexpr int image = 1;
  static constexpr int json = 2;

  std::shared_ptr<const engine::Picture> texture;

  // The template "UHttp": a loader on its own object.
  static void RegisterTemplate(engine::Templates& templates);
  // A loader made from the template `link` as a child of `client`'s object, whose completion and
  // error go to the client's loadCompletedHandle and loadErrorHandle while the client lives;
  // none when the template makes no loader.
  template <class Client>
  static UHttp* MakeFor(Client& client, const std::string& link);

  void Read(const std::string& FileName, int Type, bool check, bool isResources, const std::string& Path = "");
  std::shared_ptr<const engine::Picture> GetTexture() const { return texture; }
  void Dispose();

  // Type 2: the part after the last "/"; type 1: the part before the last "."; the whole name
  // when there is no such mark; empty for any other type.
  static std::string GetFileName(const std::string& Name, int Type);
  // True for one plain file name: not empty, not "." or "..", no folder step and no NUL. Only
  // such names are cached, looked up or joined to a folder of a host.
  static bool IsPlainName(const std::string& name);
  // The cache folder, ending with "/".
  static std::string GetLocalDataPath();
  // True when the cache holds the file; makes the cache folder when it is missing.
  bool CheckLocalFile(const std::string& fileName);
  bool SaveImageToLocal(const std::string& fileName, const std::string& pngData);
  // Stores the text with one line end after it.
  bool SaveTxtToLocal(const std::string& fileName, const std::string& txt);

  void ReadWebImage(const std::string& Path, const std::string& FileName);
  void ReadLocalImage(const std::string& fileName);
  void GetWebTxt(const std::string& Path, const std::string& FileName);
  void GetLocalTxt(const std::string& fileName);
  void ReadResourcesImage(const std::string& Url);
  void ReadResourcesJSON(const std::string& Url);

 private:
  using Arrival = std::function<void(const std::string& body)>;
  using Decoded = std::function<void(std::shared_ptr<const engine::Picture> picture)>;
  // Decodes a picture off the main thread; `decoded` gets it, or none for bytes that are not a
  // PNG, on the next frame.
  void decode(std::shared_ptr<const std::string> bytes, Decoded decoded);
  // Runs the request as the named timed sequence: a failure reports the error event, a reply
  // that came whole goes to `arrival`.
  void fetch(const char* sequence, const std::string& url, size_t limit, Arrival arrival);
  // The same for a file of the cache folder.
  void fetchCached(const char* sequence, const std::string& fileName, size_t limit, Arrival arrival);
  void completed(std::shared_ptr<const engine::EventData> data = nullptr);
  void failed(const std::string& why);
};

template <class Client>
UHttp* UHttp::MakeFor(Client& client, const std::string& link) {
  const engine::GameObject owner = client.gameObject();
  const engine::GameObject obj = client.scene().instantiate(link, owner);
  UHttp* http = obj ? obj.getComponent<UHttp>() : nullptr;
  if (!http) return nullptr;
  engine::Ref<Client> self(&client);
  http->addEventListener(EVENT_HTTP_LOCDCOMPLTE, owner, [self](const engine::Event&) {
    if (self) self->loadCompletedHandle();
  });
  http->addEventListener(EVENT_HTTP_ERROR, owner, [self](const engine::Event&) {
    if (self) self->loadErrorHandle();
  });
  return http;
}

}  // namespace game
