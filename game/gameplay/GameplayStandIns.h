#pragma once
// A simple stand-in for the coin, until its own work lands: it keeps the protocol the level
// speaks with the real thing.
#include <string>

#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;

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

// Template "Coin", unless one exists already.
void RegisterGameplayStandIns(engine::Templates& templates);

}  // namespace game
