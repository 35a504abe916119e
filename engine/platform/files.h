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
bool writeFileAtomic(const std::filesystem::path& file, const std::string& bytes);

// Folder of the running executable.
std::filesystem::path executableDir();

}  // namespace engine::files
