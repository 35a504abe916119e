/*
 * Turns a decoded request path into a regular file below a root folder, and works out the content
 * type, cache policy and entity tag to send with it. A lookup first judges the path as text, then
 * resolves links on disk and checks that the result still lies below the resolved root;
 * findStaticFile narrows this to the permitted folders. The other functions work from a name or
 * from bytes alone, without touching the disk.
 */
#include "server/static_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace server {
namespace {

// An empty segment refuses the bare "/" (nothing is left after its slash), a doubled slash and a
// trailing one, as in "a/".
bool safeSegments(std::string_view rel) {
  if (rel.find('\\') != std::string_view::npos || rel.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = rel.find('/', start);
    const std::string_view seg = rel.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Compares whole path components, so "/srv/www2" is not inside "/srv/www". The root itself is not
// inside either: something must be left of `file` after it. Both paths must be canonical, or a
// link or ".." would defeat the comparison.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& root) {
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return r == root.end() && f != file.end();
}

}  // namespace

StaticFile findFileBelow(const std::filesystem::path& root, std::string_view urlPath) {
  if (urlPath.empty() || urlPath.front() != '/') return {StaticLookup::Refused, {}};
  const std::string_view rel = urlPath.substr(1);
  if (!safeSegments(rel)) return {StaticLookup::Refused, {}};
  std::error_code ec;
  const auto base = std::filesystem::canonical(root, ec);
  if (ec) return {};
  // `rel` cannot start with a slash here, since its first segment is not empty; an absolute
  // right-hand side would replace `base` instead of extending it. A path that does not exist sets
  // `ec` and ends as NotFound.
  const auto file = std::filesystem::canonical(base / std::filesystem::path(rel), ec);
  if (ec) return {};
  if (!isInside(file, base)) return {StaticLookup::Refused, {}};
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  return {StaticLookup::Found, file};
}

StaticFile findStaticFile(const std::filesystem::path& root, std::string_view urlPath) {
  // substr(1) on an empty view would throw, hence the 0; findFileBelow then refuses the empty
  // path.
  const std::string_view rel = urlPath.substr(urlPath.empty() ? 0 : 1);
  const bool served = std::any_of(std::begin(kStaticFolders), std::end(kStaticFolders),
                                  [&](std::string_view folder) { return rel.starts_with(folder); });
  const StaticFile found = findFileBelow(root, urlPath);
  // A refusal is told as such everywhere, so that a probe learns nothing of what lies outside.
  if (found.outcome == StaticLookup::Refused || served) return found;
  return {};
}

std::string contentTypeOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // std::tolower is undefined for negative values other than EOF, so the characters pass as
  // unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<std::string_view, std::string_view> kTypes[] = {
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".gif", "image/gif"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
      {".txt", "text/plain; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".map", "application/json"},
      {".wasm", "application/wasm"},
      {".webmanifest", "application/manifest+json"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},
      {".mp3", "audio/mpeg"},
  };
  for (const auto& [extension, type] : kTypes)
    if (ext == extension) return std::string(type);
  return "application/octet-stream";
}

bool isContentHashed(std::string_view fileName) {
  constexpr size_t kHashDigits = 16;
  const size_t extension = fileName.rfind('.');
  // The name needs at least one character, a dot and the 16 digits before the extension's dot: in
  // "a.0123456789abcdef.js" that dot is at 18, just enough.
  if (extension == std::string_view::npos || extension < kHashDigits + 2) return false;
  const std::string_view hash = fileName.substr(extension - kHashDigits, kHashDigits);
  return fileName[extension - kHashDigits - 1] == '.' &&
         std::all_of(hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Returning a view is fine because both values are string literals.
std::string_view cacheControlOf(const std::filesystem::path& file) {
  return isContentHashed(file.filename().string()) ? "public, max-age=31536000, immutable" : "no-cache";
}

std::string entityTag(std::string_view bytes) {
  // FNV-1a, 64 bits: stable across runs and builds, so a tag a browser kept stays valid.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    // As unsigned char a byte changes the low eight bits only; a negative char would be
    // sign-extended and give another hash. The multiplication wraps modulo 2^64, as FNV-1a
    // expects.
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
  return text;
}

// Drops "W/" on both sides, so W/"a" in the list matches "a". An empty header matches nothing.
bool tagMatches(std::string_view ifNoneMatch, std::string_view tag) {
  if (tag.starts_with("W/")) tag.remove_prefix(2);
  size_t at = 0;
  while (at < ifNoneMatch.size()) {
    size_t end = ifNoneMatch.find(',', at);
    if (end == std::string_view::npos) end = ifNoneMatch.size();
    std::string_view one = ifNoneMatch.substr(at, end - at);
    while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
    while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
    if (one.starts_with("W/")) one.remove_prefix(2);
    if (one == "*" || one == tag) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace server
