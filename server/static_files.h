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

}  // namespace server
