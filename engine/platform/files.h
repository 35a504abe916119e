#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::files {

// The persistent data folder: $XDG_DATA_HOME/pelorinta (or ~/.local/share/pelorinta) unless
// set. Created on first use.
std::filesystem::path dataDir();
void setDataDir(const std::filesystem::path& dir);

// Packaged resources: the "resources" folder beside the executable, unless set.
std::filesystem::path resourceDir();
void setResourceDir(const std::filesystem::path& dir);
// A resource name is a relative path with "/" separators; names that climb out of the folder
// ("..", absolute paths) are refused.
std::optional<std::filesystem::path> resourcePath(const std::string& name);
std::optional<std::string> readResource(const std::string& name);

std::optional<std::string> readFile(const std::filesystem::path& file);
// Writes through a temporary file and a rename, so a crash leaves the old or the new content.
// Synced to the disk before it returns, unless `durable` is off: a cache copy that a power cut
// may take is fetched again, and it is not worth a wait on a busy disk in the middle of a frame.
enum class Durability { Synced, Unsynced };
bool writeFileAtomic(const std::filesystem::path& file, const std::string& bytes,
                     Durability durability = Durability::Synced);

// Folder of the running executable.
std::filesystem::path executableDir();

}  // namespace engine::files
