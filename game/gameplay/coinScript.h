#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/params.h"
#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class Level;
class MainPage;

// The level that owns a coin, reached through its page: the level is owned by the page and
// may be gone before the coin's last animation ends.
class LevelLink {
 public:
  LevelLink() = default;
  LevelLink(const Level* level);  // NOLINT(google-explicit-constructor): the level tells the coin `Tmp_level = this`
  explicit LevelLink(engine::Ref<MainPage> page) : page_(page) {}
  Level* get() const;
  explicit operator bool() const { return get() != nullptr; }
  void reset() { page_.reset(); }

 private:
  engine::Ref<MainPage> page_;
};

// A bonus target at a fixed place of the map: shot for points, or shrinking away once it is
// old. Either closing animation, when it ends, has the level dispose of the coin.
class coinScript : public BaseSprite {
 public:
  std::string_view className() const override { return "coinScript"; }

  std::string Coin_link;       // template of the coin picture
  engine::GameObject ConinObj;  // the picture, a child of the coin
  float addTime = 0;           // level stopwatch, ms, when the coin appeared
  LevelLink Tmp_level;

  void init();
  // "coinTimeout" or "hitCoin"; other names do nothing.
  void gotoAndPlay(const std::string& Frame);
  void HideCompleted();
  void Dispose() override;

  // By name: "init" also takes "rootMovie" (the page's object, whose level owns the coin) and
  // "addTime", as the level sends them; "gotoAndPlay" takes "Frame".
  bool Answer(std::string_view name, const engine::Params& params) override;

  // Template "Coin", with its picture "CoinPicture".
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
