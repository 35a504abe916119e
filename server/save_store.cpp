/*
 * Chooses the back end from the database text and holds the rule for merging two saved copies.
 */
#include "server/save_store.h"

#include <algorithm>

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

bool SaveStore::isPostgresAddress(std::string_view database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<SaveStore> SaveStore::open(const std::string& database, const std::filesystem::path& sqliteFile,
                                           size_t connections, std::chrono::milliseconds limit,
                                           std::string& error) {
  // Any text that is not empty goes to PostgresStore, without asking isPostgresAddress().
  if (database.empty()) return SqliteStore::open(sqliteFile, limit, error);
  return PostgresStore::open(database, connections, limit, error);
}

SavedCopy merged(const SavedCopy& kept, const SavedCopy& sent) {
  // Starting from the sent copy lets gems go down: kept 50 gems and score 900, sent 20 and 700,
  // gives 20 and 900.
  SavedCopy out = sent;
  out.stars = mergeLevelLists(kept.stars, sent.stars);
  out.scores = mergeLevelLists(kept.scores, sent.scores);
  out.score = std::max(kept.score, sent.score);
  return out;
}

}  // namespace server
