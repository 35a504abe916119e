#pragma once
// Simple stand-ins for the result and pause windows and the coin, until their own work lands:
// each keeps the protocol the gameplay page and the level speak with the real thing.
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;

// A panel over a dimmed board with a title and buttons; a pressed button reports its name to
// the page's close handler of this window.
class PlaceholderWindow : public BaseSprite {
 public:
  std::string_view className() const override { return "PlaceholderWindow"; }

  enum class Kind { Pause, Complete, Over };
  Kind kind = Kind::Pause;
  engine::Ref<MainPage> rootMovie;

  // `score` and `best` are shown by the level-complete window only.
  void init(engine::Ref<MainPage> page, int score = 0, int best = 0);
  void Close(const std::string& type);
  void Dispose() override;
};

// A coin: shrinks away on "coinTimeout" or "hitCoin" and then tells the level.
class CoinStandIn : public BaseSprite {
 public:
  std::string_view className() const override { return "CoinStandIn"; }
  engine::Ref<MainPage> rootMovie;
  double addTime = 0;
  bool closing = false;

  void gotoAndPlay(const std::string& frame);
  void Hidden();
  bool Answer(std::string_view name, const engine::Params& params) override;
};

// Templates "PauseWin", "CompleteWin", "OverWin" and, unless one exists already, "Coin".
void RegisterGameplayStandIns(engine::Templates& templates);

}  // namespace game
