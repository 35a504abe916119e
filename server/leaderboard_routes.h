#pragma once
#include "server/http_server.h"
#include "server/leaderboards.h"
#include "server/settings.h"

namespace server {

// The leaderboard's exchanges beside the game's protocol: GET /leaderboard.php reads a board
// (its top and the asking device's place), POST /leaderboard.php submits a device's best,
// POST /leaderboard_name.php renames a player; and the page /leaderboard (GET shows a board,
// POST renames from its form).
void routeLeaderboards(HttpServer& http, const Settings& settings, Leaderboards& boards);

}  // namespace server
