#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "server/leaderboards.h"

namespace server {

// Text for HTML, with & < > " and ' as character references.
std::string escapeHtml(std::string_view text);

// What the leaderboard page shows: the top of a board and, for a player who came with their
// key, their own place and a form to change their name.
struct BoardPageView {
  std::string board;
  Leaderboards::Top top;
  std::optional<PlayerRow> player;
  std::string message;  // after a rename: why it was refused
  std::string typed;    // the name typed for a refused rename
};

// The page as plain HTML (no script), readable on a phone's screen.
std::string boardPage(const BoardPageView& view);

}  // namespace server
