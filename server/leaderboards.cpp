#include "server/leaderboards.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "server/board_names.h"

namespace server {

// Ranks are counted from tallies instead of the entries: devices per exact score (level 0) and
// per band of 2^8, 2^16 and 2^24 points (levels 1 to 3). The devices above a score are then the
// sum of at most 47 + 3 * 255 tally rows, however many are on the board.
const char* const kBoardSchema =
    "CREATE TABLE IF NOT EXISTS board_entries ("
    " board TEXT NOT NULL, phone_id TEXT NOT NULL, name TEXT NOT NULL, folded TEXT NOT NULL,"
    " score INTEGER NOT NULL, raised_at BIGINT NOT NULL, name_key TEXT NOT NULL,"
    " PRIMARY KEY (board, phone_id));"
    "CREATE UNIQUE INDEX IF NOT EXISTS board_entry_names ON board_entries (board, folded);"
    "CREATE UNIQUE INDEX IF NOT EXISTS board_entry_keys ON board_entries (board, name_key);"
    "CREATE INDEX IF NOT EXISTS board_entry_order ON board_entries (board, score DESC, raised_at, phone_id);"
    "CREATE TABLE IF NOT EXISTS board_tallies ("
    " board TEXT NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL, devices INTEGER NOT NULL,"
    " PRIMARY KEY (board, level, bucket));"
    // Sums read the devices from the index alone.
    "CREATE INDEX IF NOT EXISTS board_tally_sums ON board_tallies (board, level, bucket, devices);";

namespace {

constexpr int kTallyLevels = 4;
constexpr int kTallyShift = 8;
// Tries at a free generated name before giving up, the later ones from the wider numbers.
constexpr int kNameTries = 24;
constexpr int kShortNameTries = 8;

int64_t bucketOf(int score, int level) { return int64_t{score} >> (kTallyShift * level); }

// A device's name, score, key and rank, found by the column named after the statement. Its rank
// is one more than the devices with a higher score: on each level the bands above its own, within
// the band of the level over it.
std::string placeQuery() {
  std::string sql = "SELECT e.name, e.score, e.name_key, 1";
  for (int level = kTallyLevels - 1; level >= 0; --level) {
    const std::string shift = std::to_string(kTallyShift * level), wider = std::to_string(kTallyShift * (level + 1));
    sql += " + (SELECT COALESCE(SUM(t.devices), 0) FROM board_tallies t WHERE t.board = e.board AND t.level = " +
           std::to_string(level) + " AND t.bucket > (e.score >> " + shift + ")";
    if (level < kTallyLevels - 1)
      sql += " AND t.bucket < (((e.score >> " + wider + ") + 1) << " + std::to_string(kTallyShift) + ")";
    sql += ")";
  }
  return sql + " FROM board_entries e WHERE e.board = $1 AND e.";
}
const std::string kPlaceBy = placeQuery();

// The place of the device whose `column` is `value`: nullopt when the store failed, an empty
// PlayerRow when there is none.
std::optional<PlayerRow> placeBy(SqlSession& s, const std::string& board, const char* column,
                                 const std::string& value) {
  const auto r = s.run(kPlaceBy + column + " = $2", {board, value});
  if (!r.ok) return std::nullopt;
  if (r.rows.empty()) return PlayerRow{};
  const auto& row = r.rows[0];
  return PlayerRow{{static_cast<int>(std::stoll(row[3])), row[0], std::stoi(row[1])}, row[2]};
}

// Moves one device's tallies from `from` (none for a new entry) to `to`: the last statements
// of a submission, since every new device changes one of the few rows of the coarsest level,
// whose lock then lasts only until the commit. Rows go in one order (level, then bucket), so
// that two writers never wait for each other crosswise.
bool moveTallies(SqlSession& s, const std::string& board, std::optional<int> from, int to) {
  for (int level = 0; level < kTallyLevels; ++level) {
    std::array<std::pair<int64_t, int64_t>, 2> changes = {{{bucketOf(to, level), 1}, {-1, 0}}};
    if (from) {
      if (bucketOf(*from, level) == bucketOf(to, level)) continue;
      changes[1] = {bucketOf(*from, level), -1};
      std::sort(changes.begin(), changes.end());
    }
    for (const auto& [bucket, delta] : changes) {
      if (delta == 0) continue;
      const auto r = s.run(
          "INSERT INTO board_tallies (board, level, bucket, devices) VALUES ($1, $2, $3, $4)"
          " ON CONFLICT (board, level, bucket) DO UPDATE SET devices = board_tallies.devices + excluded.devices",
          {board, int64_t{level}, bucket, delta});
      if (!r.ok) return false;
    }
  }
  return true;
}

std::string folded(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<PlayerRow> findPlayer(const SqlAccess& store, const std::string& board, const char* column,
                                    const std::string& value) {
  std::optional<PlayerRow> found;
  const bool ok = store.read([&](SqlSession& s) {
    found = placeBy(s, board, column, value);
    return found.has_value();
  });
  return ok ? found : std::nullopt;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool risesTooFast(int kept, int64_t raisedAt, int score, int64_t now) {
  if (score <= kept) return false;
  const int64_t levels = (int64_t{score} - kept + kMostLevelScore - 1) / kMostLevelScore;
  return now - raisedAt < levels * kSecondsPerLevel;
}

std::optional<std::string> boardName(std::string_view typed, std::string& refusal) {
  std::string name;
  for (char c : typed) {
    if (c == ' ') {
      if (!name.empty() && name.back() != ' ') name += ' ';
    } else if (isWordCharacter(c)) {
      name += c;
    } else {
      refusal = "A name may hold only letters (A to Z), digits and spaces.";
      return std::nullopt;
    }
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) {
    refusal = "Please type a name of 3 to 20 letters, digits and spaces.";
  } else if (name.size() < 3) {
    refusal = "A name needs at least 3 characters.";
  } else if (name.size() > 20) {
    refusal = "A name may be at most 20 characters long.";
  } else {
    return name;
  }
  return std::nullopt;
}

Leaderboards::Submitted Leaderboards::submit(const std::string& board, const std::string& phoneId, int score,
                                             int64_t now) {
  thread_local std::mt19937 random{std::random_device{}()};
  Submitted out;
  const bool written = store_.write([&](SqlSession& s) {
    out = {};
    const std::string find = std::string("SELECT name, score, raised_at, name_key FROM board_entries") +
                             " WHERE board = $1 AND phone_id = $2" + s.rowLock();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
      const auto kept = s.run(find, {board, phoneId});
      if (!kept.ok) return false;
      if (!kept.rows.empty()) {
        const auto& row = kept.rows[0];
        const int best = std::stoi(row[1]);
        Submit outcome = Submit::Raised;
        if (score <= best) {
          outcome = Submit::Kept;
        } else if (risesTooFast(best, std::stoll(row[2]), score, now)) {
          outcome = Submit::TooFast;
        } else {
          const auto raised =
              s.run("UPDATE board_entries SET score = $3, raised_at = $4 WHERE board = $1 AND phone_id = $2",
                    {board, phoneId, int64_t{score}, now});
          if (!raised.ok) return false;
        }
        // The device's own tally never counts above it, so its place is right before the move.
        const auto place = placeBy(s, board, "phone_id", phoneId);
        if (!place || place->key.empty()) return false;
        if (outcome == Submit::Raised && !moveTallies(s, board, best, score)) return false;
        out = {outcome, *place};
        // Nothing changed unless it rose: rolled back, which costs no disk write.
        return outcome == Submit::Raised;
      }
      // New on the board. A name or key in use, or the device entering through another server
      // at the same moment, inserts nothing: then round again.
      const std::string name = generatedBoardName(random, attempt >= kShortNameTries);
      const std::string key = newBoardKey();
      const auto entered = s.run(
          "INSERT INTO board_entries (board, phone_id, name, folded, score, raised_at, name_key)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT DO NOTHING RETURNING score",
          {board, phoneId, name, folded(name), int64_t{score}, now, key});
      if (!entered.ok) return false;
      if (entered.rows.empty()) continue;
      const auto place = placeBy(s, board, "phone_id", phoneId);
      if (!place || place->key.empty() || !moveTallies(s, board, std::nullopt, score)) return false;
      out = {Submit::Raised, *place};
      return true;
    }
    return false;
  });
  if (!written && out.outcome == Submit::Raised) out = {};
  if (out.outcome == Submit::Raised) forgetTopIfReached(board, score);
  return out;
}

void Leaderboards::forgetTopIfReached(const std::string& board, int score) {
  std::lock_guard lock(cacheMutex_);
  const auto it = cache_.find(board);
  if (it == cache_.end() || !it->second.top) return;
  const auto& rows = it->second.top->rows;
  if (rows.size() < static_cast<size_t>(kBoardTop) || score >= rows.back().score) it->second.at = {};
}

std::shared_ptr<const Leaderboards::Top> Leaderboards::top(const std::string& board) {
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(cacheMutex_);
    // Board ids come from clients: an unbounded cache would be theirs to fill.
    constexpr size_t kCachedBoards = 64;
    if (cache_.size() >= kCachedBoards && !cache_.count(board)) cache_.clear();
    Cached& held = cache_[board];
    if (held.top && (now - held.at < kCacheTime || held.reading)) return held.top;
    held.reading = true;
  }
  auto top = std::make_shared<Top>();
  const bool ok = store_.read([&](SqlSession& s) {
    const auto rows = s.run("SELECT name, score FROM board_entries WHERE board = $1"
                            " ORDER BY score DESC, raised_at, phone_id LIMIT $2",
                            {board, int64_t{kBoardTop}});
    const auto count = s.run("SELECT COALESCE(SUM(devices), 0) FROM board_tallies WHERE board = $1 AND level = 2",
                             {board});
    if (!rows.ok || !count.ok || count.rows.size() != 1) return false;
    *top = {};
    top->devices = std::stoll(count.rows[0][0]);
    for (size_t i = 0; i < rows.rows.size(); ++i) {
      const int score = std::stoi(rows.rows[i][1]);
      // Equal scores share the rank of the first of them.
      const int rank = i > 0 && score == top->rows.back().score ? top->rows.back().rank : static_cast<int>(i) + 1;
      top->rows.push_back({rank, rows.rows[i][0], score});
    }
    return true;
  });
  std::lock_guard lock(cacheMutex_);
  Cached& held = cache_[board];
  held.reading = false;
  if (!ok) return nullptr;
  held = {now, top, false};
  return top;
}

std::optional<PlayerRow> Leaderboards::byPhone(const std::string& board, const std::string& phoneId) const {
  return findPlayer(store_, board, "phone_id", phoneId);
}

std::optional<PlayerRow> Leaderboards::byKey(const std::string& board, const std::string& key) const {
  return findPlayer(store_, board, "name_key", key);
}

Leaderboards::Renamed Leaderboards::rename(const std::string& board, const std::string& key, std::string_view typed) {
  Renamed out;
  const auto name = boardName(typed, out.message);
  if (!name) {
    out.outcome = Rename::Refused;
    return out;
  }
  const bool written = store_.write([&](SqlSession& s) {
    out = {};
    const auto row = s.run("SELECT phone_id FROM board_entries WHERE board = $1 AND name_key = $2" + s.rowLock(),
                           {board, key});
    if (!row.ok) return false;
    if (row.rows.empty()) {
      out = {Rename::Refused, "This player is not on the board.", {}};
      return false;
    }
    const auto renamed = s.run("UPDATE board_entries SET name = $3, folded = $4 WHERE board = $1 AND phone_id = $2",
                               {board, row.rows[0][0], *name, folded(*name)});
    if (renamed.conflict) {
      out = {Rename::Refused, "That name is taken; please choose another.", {}};
      return false;
    }
    if (!renamed.ok) return false;
    const auto place = placeBy(s, board, "name_key", key);
    if (!place || place->key.empty()) return false;
    out = {Rename::Done, "", *place};
    return true;
  });
  if (!written && out.outcome == Rename::Done) out.outcome = Rename::Failed;
  if (out.outcome == Rename::Done) {
    std::lock_guard lock(cacheMutex_);
    if (const auto it = cache_.find(board); it != cache_.end()) it->second.at = {};
  }
  return out;
}

}  // namespace server
