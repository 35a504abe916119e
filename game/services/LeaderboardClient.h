#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/data/json.h"

namespace game {

// The companion's side of the leaderboard, against the game server's board: it hands over the
// high scores of "SubmitScoreAuto", keeping the best one the server has not yet taken in the
// key-value store until it has (so a closed tab or a killed game loses none, and an offline one
// goes out once the server answers again); it shows the board when the player asks; and it
// answers the game with the player's board score through "LeaderBoardScoreCallback". Its
// requests are polled once a frame on the scene it is attached to.
class LeaderboardClient {
 public:
  // What the platform shows; each answers false when it could not.
  struct Screen {
    std::function<bool(const std::string& url)> openPage;     // the board's web page (desktop)
    std::function<bool(const std::string& board)> showPanel;  // a panel over the game (browser)
    std::function<bool(const std::string& text)> showMessage;
  };

  static constexpr const char* kNeedsConnection = "The leaderboard needs a connection";
  // The best score not yet taken by the server; 0 when there is none.
  static constexpr const char* kPendingKey = "leaderboard_pending";

  explicit LeaderboardClient(Screen screen);
  ~LeaderboardClient();
  LeaderboardClient(const LeaderboardClient&) = delete;
  LeaderboardClient& operator=(const LeaderboardClient&) = delete;

  // Polls on `scene` from now on (instead of any scene before): sends what is kept, and learns
  // the device's board score.
  void attach(engine::Scene& scene);
  // A high score from the game, as decimal text; anything else is ignored.
  void submit(const std::string& score);
  // Reads the board and shows it: the panel where there is one (which holds the game until it
  // closes), else the web page; without an answer, the message kNeedsConnection.
  void show();
  // From the panel: the player's new name, and its close.
  void rename(const std::string& name);
  void panelClosed();

  // What the dump shows of it.
  engine::Json describe() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace game
