#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The folders of the text and image hosts that are served from the static folders; nothing
// else in them is reachable.
inline constexpr std::string_view kStaticFolders[] = {"GameConfig/Pelorinta/", "GameImages/Pelorinta/",
                                                      "images/icon/"};

enum class StaticLookup { Found, NotFound, Refused };

struct StaticFile {
  StaticLookup outcome = StaticLookup::NotFound;
  std::filesystem::path file;  // when Found
};

// The file that the (decoded) request path, "/" and a relative path, names below `root`. A path
// with an empty, "." or ".." segment, a backslash or a NUL is refused, as is one that leads
// outside `root` through a link.
StaticFile findFileBelow(const std::filesystem::path& root, std::string_view urlPath);

// As findFileBelow, for the paths below the host folders only.
StaticFile findStaticFile(const std::filesystem::path& root, std::string_view urlPath);

// Content type by file extension.
std::string contentTypeOf(const std::filesystem::path& file);

// True for a name that carries a hash of its content before its extension, as the web build
// names its files ("pelorinta.0123456789abcdef.wasm"): such a file never changes, so a browser
// may keep it for good.
bool isContentHashed(std::string_view fileName);

// The Cache-Control of a file: kept for a year for a content-hashed name, else checked with
// the server on every use (against its ETag).
std::string_view cacheControlOf(const std::filesystem::path& file);

// A strong entity tag of the bytes, quoted.
std::string entityTag(std::string_view bytes);

// Whether an If-None-Match header names `tag` (or is "*"); weak tags match their strong form.
bool tagMatches(std::string_view ifNoneMatch, std::string_view tag);

}  // namespace server
