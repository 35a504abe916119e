/*
 * Copies a file's bytes unchanged into a string through the stream buffer; an empty file gives an
 * empty string, not nullopt.
 */
#include "server/read_file.h"

#include <fstream>
#include <sstream>

namespace server {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace server
