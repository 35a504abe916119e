/*
 * Locates the data and resource folders and reads and writes whole files. Each folder comes from
 * its override while that is non-empty, else from a default worked out on every call. Resource
 * names go through resourcePath, which yields a path or refuses the name, before readFile opens
 * one. Writes build a temporary file that then replaces the target.
 */
#include "engine/platform/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

fs::path& dataOverride() {
  static fs::path p;
  return p;
}

fs::path& resourceOverride() {
  static fs::path p;
  return p;
}

fs::path homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

fs::path defaultDataDir() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "pelorinta";
  }
  return homeDir() / ".local" / "share" / "pelorinta";
}

// write may take only part of the bytes: if 4096 of 10000 go through, the next call starts at
// offset 4096 with 5904 left. An interrupted call is repeated, not counted as a failure.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// The path is returned even when the folder could not be created, so callers meet that failure
// when they use it.
fs::path dataDir() {
  const fs::path dir = dataOverride().empty() ? defaultDataDir() : dataOverride();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) log::error("cannot create data folder " + dir.string() + ": " + ec.message());
  return dir;
}

// An empty path goes back to the default.
void setDataDir(const fs::path& dir) { dataOverride() = dir; }

fs::path resourceDir() {
  return resourceOverride().empty() ? executableDir() / "resources" : resourceOverride();
}

void setResourceDir(const fs::path& dir) { resourceOverride() = dir; }

std::optional<fs::path> resourcePath(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  // Checked on the raw text: fs::path would read "a\..\b" as one harmless name.
  size_t start = 0;
  // Walks the parts between separators and refuses one that is exactly "..": in "a/../b" the
  // second part spans 2 to 4 and matches, while "a..b" is a single part and passes. Whether the
  // file exists is not checked.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return std::nullopt;
    start = end + 1;
  }
  return resourceDir() / fs::path(name);
}

std::optional<std::string> readResource(const std::string& name) {
  auto path = resourcePath(name);
  if (!path) return std::nullopt;
  return readFile(*path);
}

// Only regular files are opened, so a folder or FIFO gives nullopt. An empty file gives an empty
// string, which is not a failure.
std::optional<std::string> readFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buf).str();
}

bool writeFileAtomic(const fs::path& file, const std::string& bytes, Durability durability) {
  const bool synced = durability == Durability::Synced;
  std::error_code ec;
  const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
  fs::create_directories(parent, ec);
  // The temporary file sits beside the target, because rename cannot move a file across file
  // systems.
  fs::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("cannot write " + file.string() + ": " + std::generic_category().message(errno));
    return false;
  }
  // The content is synced before the rename; otherwise a power cut could leave the new name on
  // unfinished data.
  bool ok = writeAll(fd, bytes) && (!synced || ::fsync(fd) == 0);
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    log::error("cannot write " + file.string() + ": " + std::generic_category().message(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is durable only once the folder is synced.
  if (!synced) return true;
  if (const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

fs::path executableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    return dir;
  }
  return fs::current_path(ec);
}

}  // namespace engine::files
