#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace server {

// The whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace server
