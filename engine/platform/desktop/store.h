#pragma once
#include <filesystem>
#include <memory>

#include "engine/storage/store.h"

namespace engine {

// SQLite file, every write and every transaction committed at once (WAL journal); never null. Only a damaged file (not
// a database, failing its check, or torn shorter than one) is renamed aside ("<name>.broken-<time>")
// for a fresh store. One that cannot be written now (full disk, read-only, locked) stays as it
// is: play goes on with what it holds and the changes reach it once it can be written again.
// A folder, FIFO or device at the path is refused, and nothing is saved.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file);

}  // namespace engine
