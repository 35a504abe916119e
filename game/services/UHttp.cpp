#include "game/services/UHttp.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/workers.h"
#include "engine/net/web_request.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "game/services/GameData.h"
#include "game/base/GameConfig.h"

namespace game {

const std::string UHttp::EVENT_HTTP_LOCDCOMPLTE = "http_locd_comleted";
const std::string UHttp::EVENT_HTTP_ERROR = "http_locd_error";

namespace {

namespace fs = std::filesystem;

fs::path cacheFolder() { return engine::files::dataDir() / "Resources"; }

void makeCacheFolder() {
  std::error_code ec;
  fs::create_directories(cacheFolder(), ec);
  if (ec) engine::log::error("cannot create the cache folder " + cacheFolder().string() + ": " + ec.message());
}

// The address of a download, or none for a name that could cut the address short or, joined to
// a folder, step out of it. A name joined to a folder is percent-encoded, so an escape in it
// cannot spell a folder step once the address is decoded.
std::optional<std::string> downloadAddress(const std::string& Path, const std::string& FileName, int Type) {
  if (FileName.find('\0') != std::string::npos) return std::nullopt;
  if (Path.empty() && FileName.find("http") != std::string::npos) return FileName;
  if (!UHttp::IsPlainName(FileName)) return std::nullopt;
  const std::string name = engine::net::percentEncode(FileName);
  if (!Path.empty()) return Path + name;
  if (Type == UHttp::image) return GameData::ImageServiceHost + GameData::ImagesFilePath + name;
  return GameData::TxtServiceHost + GameData::ConfigFilePath + name;
}

}  // namespace

bool UHttp::IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void UHttp::RegisterTemplate(engine::Templates& templates) {
  templates.add("UHttp", [](engine::GameObject root) { root.addComponent<UHttp>(); });
}

void UHttp::Read(const std::string& FileName, int Type, bool check, bool isResources, const std::string& Path) {
  if (isResources) {
    if (Type == image) ReadResourcesImage(FileName);
    if (Type == json) ReadResourcesJSON(FileName);
  } else if (check) {
    if (Type == image) {
      if (CheckLocalFile(FileName)) {
        ReadLocalImage(FileName);
      } else {
        ReadWebImage(Path, FileName);
      }
    } else if (Type == json) {
      if (CheckLocalFile(FileName)) {
        GetLocalTxt(FileName);
      } else {
        GetWebTxt(Path, FileName);
      }
    }
  } else if (Type == json) {
    if (Path.empty()) {
      GetLocalTxt(FileName);
    } else {
      GetWebTxt(Path, FileName);
    }
  }
}

void UHttp::Dispose() {
  texture.reset();
  gameObject().destroy();
}

std::string UHttp::GetFileName(const std::string& Name, int Type) {
  if (Type == json) {
    const size_t slash = Name.rfind('/');
    return slash == std::string::npos ? Name : Name.substr(slash + 1);
  }
  if (Type == image) return Name.substr(0, Name.rfind('.'));
  return {};
}

std::string UHttp::GetLocalDataPath() { return cacheFolder().string() + "/"; }

bool UHttp::CheckLocalFile(const std::string& fileName) {
  std::error_code ec;
  if (!fs::is_directory(cacheFolder(), ec)) {
    makeCacheFolder();
    return false;
  }
  return IsPlainName(fileName) && fs::is_regular_file(cacheFolder() / fileName, ec);
}

bool UHttp::SaveImageToLocal(const std::string& fileName, const std::string& pngData) {
  if (!IsPlainName(fileName)) return false;
  // Through a temporary file: a crash mid-way never leaves half a picture under the real name.
  // Not synced: this runs on the frame the picture arrives, and a copy lost to a power cut is
  // read as broken, dropped and downloaded again.
  return engine::files::writeFileAtomic(cacheFolder() / fileName, pngData, engine::files::Durability::Unsynced);
}

bool UHttp::SaveTxtToLocal(const std::string& fileName, const std::string& txt) {
  if (!IsPlainName(fileName)) return false;
  // The rename replaces any older copy in one step, so there is never a moment without one.
  return engine::files::writeFileAtomic(cacheFolder() / fileName, txt + "\n");
}

void UHttp::ReadWebImage(const std::string& Path, const std::string& FileName) {
  const std::optional<std::string> address = downloadAddress(Path, FileName, image);
  if (!address) return failed(FileName + ": not a plain file name");
  const std::string& url = *address;
  fetch("ReadWebImage", url, engine::net::kPictureLimit, [this, url, FileName](const std::string& body) {
    auto bytes = std::make_shared<const std::string>(body);
    decode(bytes, [this, url, FileName, bytes](std::shared_ptr<const engine::Picture> picture) {
      if (!picture) return failed(url + ": not a PNG picture");
      // The bytes decoded, so they go to the cache as they came: encoding them again costs a frame.
      SaveImageToLocal(FileName, *bytes);
      texture = std::move(picture);
      completed();
    });
  });
}

void UHttp::ReadLocalImage(const std::string& fileName) {
  fetchCached("ReadLocalImage", fileName, engine::net::kPictureLimit, [this, fileName](const std::string& body) {
    decode(std::make_shared<const std::string>(body), [this, fileName](std::shared_ptr<const engine::Picture> picture) {
      if (!picture) {
        // An unreadable copy would fail every later start too; without it the next load downloads.
        std::error_code ec;
        fs::remove(cacheFolder() / fileName, ec);
        return failed(fileName + ": cached copy is not a PNG picture");
      }
      texture = std::move(picture);
      completed();
    });
  });
}

void UHttp::decode(std::shared_ptr<const std::string> bytes, Decoded decoded) {
  auto pending = std::make_shared<engine::PendingPicture>(std::move(bytes));
  // A replay takes it on the next frame, waiting there for the worker if need be, so it goes
  // the same on a fast machine and a slow one; free play on the first frame it is ready.
  const double started = scene().time();
  engine::Scene* at = &scene();
  startSequence("DecodeImage")
      .waitUntil([at, started, pending] {
        return at->time() > started && (engine::workers::fixedArrival() || pending->ready());
      })
      .then([pending, decoded = std::move(decoded)] { decoded(pending->take()); });
}

void UHttp::GetWebTxt(const std::string& Path, const std::string& FileName) {
  const std::optional<std::string> address = downloadAddress(Path, FileName, json);
  if (!address) return failed(FileName + ": not a plain file name");
  const std::string& url = *address;
  fetch("GetWebTxt", url, engine::net::kTextLimit, [this, FileName](const std::string& body) {
    SaveTxtToLocal(GetFileName(FileName, json), body);
    completed(std::make_shared<TxtEvent>(body));
  });
}

void UHttp::GetLocalTxt(const std::string& fileName) {
  fetchCached("GetLocalTxt", fileName, engine::net::kTextLimit,
              [this](const std::string& body) { completed(std::make_shared<TxtEvent>(body)); });
}

void UHttp::ReadResourcesImage(const std::string& Url) {
  // A missing packaged picture still completes, with no picture.
  const auto bytes = engine::files::readResource(GetFileName(Url, image) + ".png");
  texture = bytes ? engine::Picture::fromPng(*bytes) : nullptr;
  completed();
}

void UHttp::ReadResourcesJSON(const std::string& Url) {
  const std::string name = GetFileName(Url, image);
  for (const char* extension : {".json", ".txt"}) {
    if (auto text = engine::files::readResource(name + extension)) {
      return completed(std::make_shared<TxtEvent>(*text));
    }
  }
  failed(Url + ": no such packaged text");
}

void UHttp::fetch(const char* sequence, const std::string& url, size_t limit, Arrival arrival) {
  auto request = engine::net::get(url, engine::net::RequestOptions{.maxBytes = limit});
  startSequence(sequence)
      .waitUntil([request] { return request->done(); })
      .then([this, request, url, arrival = std::move(arrival)] {
        // Success as the loader counts it: no error, and everything came.
        if (!request->error().empty() || request->progress() < 1) return failed(url + ": " + request->error());
        arrival(request->bytes());
      });
}

void UHttp::fetchCached(const char* sequence, const std::string& fileName, size_t limit, Arrival arrival) {
  if (!IsPlainName(fileName)) return failed(fileName + ": not a cache name");
  makeCacheFolder();
  fetch(sequence, engine::net::fileUrl(cacheFolder() / fileName), limit, std::move(arrival));
}

void UHttp::completed(std::shared_ptr<const engine::EventData> data) {
  dispatchEvent(EVENT_HTTP_LOCDCOMPLTE, std::move(data));
}

void UHttp::failed(const std::string& why) {
  engine::log::debug("UHttp: " + why);
  dispatchEvent(EVENT_HTTP_ERROR);
}

}  // namespace game
