#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sql_session.h"

namespace server {

// The most a board takes: each of the game's 78 levels at the highest best score the game keeps
// for a level.
inline constexpr int kLevelsOnBoard = 78;
inline constexpr int kMostLevelScore = 9'999'999;
inline constexpr int kMostBoardScore = kLevelsOnBoard * kMostLevelScore;
// The least time a player needs for one level, from the tap on its tile to the win.
inline constexpr int64_t kSecondsPerLevel = 10;
// Entries a board shows.
inline constexpr int kBoardTop = 100;
// The board the game submits to, shown by /leaderboard when no other is named.
inline constexpr std::string_view kGameBoard = "com.Quillarode.Pelorinth_board1";

// The board tables, part of each store's schema.
extern const char* const kBoardSchema;

// One place on a board. Devices with equal scores share a rank.
struct BoardRow {
  int rank = 0;
  std::string name;
  int score = 0;
};

// A device's own place, with the key that lets its player rename it.
struct PlayerRow {
  BoardRow row;
  std::string key;
};

// Whether a best that rose from `kept` (last raised at `raisedAt`) to `score` at `now` rose
// faster than levels can be played: each level takes kSecondsPerLevel at least and raises the
// best by kMostLevelScore at most.
bool risesTooFast(int kept, int64_t raisedAt, int score, int64_t now);

// A name as typed, trimmed and with single spaces between words; nullopt with a message for
// the player unless it has 3 to 20 letters (A to Z), digits and spaces.
std::optional<std::string> boardName(std::string_view typed, std::string& refusal);

// The boards, one per board id: each device's best high score under a name of its own. Kept in
// the store's tables, so servers on one database show one board; the top of a board is also
// held in the process for kCacheTime.
class Leaderboards {
 public:
  static constexpr std::chrono::seconds kCacheTime{2};

  explicit Leaderboards(SqlAccess& store) : store_(store) {}

  enum class Submit { Raised, Kept, TooFast, Failed };
  struct Submitted {
    Submit outcome = Submit::Failed;
    PlayerRow player;  // the best kept, unless Failed
  };
  // Takes `score` (0 to kMostBoardScore) as the device's best unless it is not above the best
  // kept or rises too fast. A device's first score enters it under a new name.
  Submitted submit(const std::string& board, const std::string& phoneId, int score, int64_t now);

  struct Top {
    std::vector<BoardRow> rows;  // the best kBoardTop, best first
    int64_t devices = 0;         // on the board in all
  };
  // The same Top while it is held; null when the store failed. While one caller reads it anew,
  // the others are given the one held before.
  std::shared_ptr<const Top> top(const std::string& board);

  // A device's place by its phone id or its key: nullopt when the store failed, an empty
  // PlayerRow (no key) when it is not on the board.
  std::optional<PlayerRow> byPhone(const std::string& board, const std::string& phoneId) const;
  std::optional<PlayerRow> byKey(const std::string& board, const std::string& key) const;

  enum class Rename { Done, Refused, Failed };
  struct Renamed {
    Rename outcome = Rename::Failed;
    std::string message;  // for the player, when Refused
    PlayerRow player;     // when Done
  };
  Renamed rename(const std::string& board, const std::string& key, std::string_view typed);

 private:
  struct Cached {
    std::chrono::steady_clock::time_point at;
    std::shared_ptr<const Top> top;
    bool reading = false;
  };
  void forgetTopIfReached(const std::string& board, int score);

  SqlAccess& store_;
  std::mutex cacheMutex_;
  std::map<std::string, Cached> cache_;
};

}  // namespace server
