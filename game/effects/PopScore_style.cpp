/*
 * Shows a score pop-up as a chain of named callbacks. init or init2 fills in the content and
 * startShow grows the sprite from nothing; the end of that tween calls ScoreShow, which registers
 * updateFrame. After its last step updateFrame unregisters itself and starts the shrink tween,
 * whose end calls Dispose. Answer must therefore know all three names.
 */
#include "game/effects/PopScore_style.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/display/BaseEase.h"
#include "game/display/GameScoreScript.h"

namespace game {
namespace {

constexpr float kShowTime = 0.3f;  // grow-in and shrink
constexpr double kStepTime = 0.05;
constexpr int32_t kLastStep = 11;

// The results index disTxt_link, so their order must match it; the fallback 4 is its last slot.
// The comparison is exact, including case.
size_t labelIndex(const std::string& Dis) {
  if (Dis == "Chain") return 1;
  if (Dis == "Combo") return 0;
  if (Dis == "Coin") return 2;
  if (Dis == "Riptide") return 3;
  return 4;
}

}  // namespace

void PopScore_style::init(int score) {
  if (GameScoreScript* txt = Txt.get()) {
    if (txt->NumList.empty()) txt->init();  // a second start reuses the digit positions
    txt->setNumber(score);
  }
  startShow();
}

void PopScore_style::init2(const std::string& Dis, int Num) {
  const size_t index = labelIndex(Dis);
  const engine::GameObject self = gameObject();
  if (!disTxt_link[index].empty()) {
    DisTxt = scene().instantiate(disTxt_link[index], self);
    DisTxt.setPosition(self.position());
  }
  if (GameScoreScript* txt = Txt.get()) {
    const engine::GameObject t = txt->gameObject();
    t.setPosition(t.position() + engine::Vec3{index == 1 ? 0.9f : 0.95f, 0, 0});
    // A Num of 0 or less leaves the digits as they are, so the label can appear without a new
    // number.
    if (Num > 0) {
      if (txt->NumList.empty()) txt->init();
      txt->setNumber(Num);
    }
  }
  startShow();
}

void PopScore_style::startShow() {
  // The rise continues from this height, so the sprite must be in place before the start.
  y1 = gameObject().position().y;
  DalayTime = kStepTime;
  engine::TweenOptions grow;
  grow.time = kShowTime;
  grow.ease = BaseEase::byName("easeOutBack");
  grow.onComplete = engine::TweenCall{"ScoreShow", gameObject(), nullptr};
  scene().tweens().scaleFrom(gameObject(), {0, 0, 0}, grow);
}

void PopScore_style::ScoreShow() { onEnterFrame("updateFrame", nullptr); }

void PopScore_style::updateFrame() {
  // Slowed before it is used: by default the first step rises 0.0146 and the twelfth 0.0102, about
  // 0.149 in all.
  yJian = yJian - Jian_add;
  y1 = y1 + yJian;
  engine::Vec3 p = gameObject().position();
  p.y = y1;
  gameObject().setPosition(p);

  // f is the count before this call, so steps run from 0 to 11 and the flicker takes three of
  // them.
  const int32_t f = frame++;
  if (f >= 8 && f <= 10) {
    engine::Random& r = engine::random();
    alpha(0.95f + r.range(-0.05f, 0.05f));
    scale(0.95f + r.range(-0.05f, 0.1f));
  } else if (f == kLastStep) {
    // Without this the sprite would go on rising while it shrinks.
    RemoveEnterFrame();
    engine::TweenOptions shrink;
    shrink.time = kShowTime;
    shrink.ease = BaseEase::byName("easeInBack");
    shrink.onComplete = engine::TweenCall{"Dispose", gameObject(), nullptr};
    scene().tweens().scaleTo(gameObject(), {0, 0, 0}, shrink);
  }
}

void PopScore_style::Dispose() {
  Txt.reset();
  DisTxt = {};
  BaseSprite::Dispose();
}

bool PopScore_style::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<PopScore_style> table{
      {"ScoreShow", [](PopScore_style& s, const engine::Params&) { s.ScoreShow(); }},
      {"updateFrame", [](PopScore_style& s, const engine::Params&) { s.updateFrame(); }},
      {"Dispose", [](PopScore_style& s, const engine::Params&) { s.Dispose(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

}  // namespace game
