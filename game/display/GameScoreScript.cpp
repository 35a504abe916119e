/*
 * Shows an integer as separate digit objects and lets an effect change it over time. init builds
 * the positions and must run before the others have anything to draw. setNumber writes the digits
 * from the ones upwards and lays them out again. TweenToNumber creates the effect on first use;
 * the effect then calls setNumber itself as its score moves, so display and effect each hold a
 * value that ReInit has to bring together.
 */
#include "game/display/GameScoreScript.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/display/ChangeTweenNum.h"
#include "game/display/Num.h"
#include "game/display/NumEffect.h"
#include "game/display/SaleTweenNum.h"

namespace game {

void GameScoreScript::init() {
  for (int i = 0; i < wei; ++i) {
    engine::GameObject position = scene().instantiate(num, gameObject());
    Num* n = position.getComponent<Num>();
    if (!n) {
      engine::log::error("GameScoreScript: template \"" + num + "\" has no Num");
      position.destroy();
      continue;
    }
    n->init(Name, showAll, Sale);
    NumList.emplace_back(n);
  }
  setNumber(crrrentScore);
}

void GameScoreScript::setNumber(int score) {
  // A position that failed to build is left out rather than shifting the others.
  auto at = [this](int i) -> Num* {
    return static_cast<size_t>(i) < NumList.size() ? NumList[static_cast<size_t>(i)].get() : nullptr;
  };
  // A smaller number can have fewer digits, and the loop below keeps a zero in a position that is
  // still visible. Without the reset, going from 105 to 7 with showAll off would show 007.
  if (score < crrrentScore) {
    for (auto& n : NumList) {
      if (n) n->Reset();
    }
  }
  crrrentScore = score;
  int shown = 0;
  for (int i = 0; i < wei; ++i) {
    Num* position = at(i);
    if (i == 0) {
      if (position) position->setNum(score % 10);
      shown = 1;
      continue;
    }
    // Single precision on purpose: large values lose their low digits exactly as they always have.
    const float q = std::floor(static_cast<float>(score) / std::pow(10.0f, static_cast<float>(i)));
    const int d = static_cast<int>(std::fmod(q, 10.0f));
    const bool visibleHere = position && position->visible;
    // True when the score has digits above this one, so an inner zero is drawn: for 1005 the tens
    // test is 99 < 1005.
    const bool inside = std::pow(10.0, i + 1) - 1 < static_cast<double>(score);
    if (d > 0 || (d == 0 && score != 0 && visibleHere) || inside) {
      if (position) position->setNum(d);
      ++shown;
      continue;
    }
    // The remaining positions already show zeros from Num's init or Reset.
    if (showAll) {
      shown = wei;
      break;
    }
    if (!visibleHere) break;
    position->setNum(-1);
  }
  if (showAll) shown = wei;

  const engine::Vec3 anchor = gameObject().position();
  for (int p = 0; p < shown; ++p) {
    if (Num* position = at(p)) {
      position->gameObject().setPosition({anchor.x + getpositionX(p, shown), anchor.y, 0});
    }
  }
}

// Offset from the anchor to the middle of digit p, counted from the ones. With width 0.5, three
// centred digits give 0.5, 0 and -0.5, and two give 0.25 and -0.25; left alignment puts three at
// 1.25, 0.75 and 0.25.
float GameScoreScript::getpositionX(int p, int weiNum) const {
  const float w = numWidth;
  if (align == "left") return w * static_cast<float>(weiNum - 1 - p) + 0.5f * w;
  if (align == "right") return -0.5f * w - w * static_cast<float>(p);
  const int h = weiNum / 2;
  const float x = static_cast<float>(h - p) * w;
  return weiNum % 2 == 1 ? x : x - 0.5f * w;
}

void GameScoreScript::TweenToNumber(int score, const engine::Params& Value) {
  const engine::Params value = Value ? Value : engine::makeParams();
  if (!NumTween) {
    engine::GameObject made = Effect_Link.empty() ? engine::GameObject()
                                                  : scene().instantiate(Effect_Link, gameObject());
    NumEffect* effect = made.getComponent<NumEffect>();
    if (!effect) {
      // Nothing to animate with: report both steps and leave the value as it is.
      made.destroy();
      engine::log::error("eroor=====init=========================");
      engine::log::error("eroor=====cahnge=========================");
      return;
    }
    NumTween = effect;
    // init is not virtual, so the class has to be found first. The callback name and target are
    // read only here, when the effect is made; later calls reuse them.
    if (auto* count = dynamic_cast<ChangeTweenNum*>(effect)) {
      engine::Params init = engine::makeParams();
      if (const engine::Value* v = value->find("callback")) init->set("Callback", *v);
      if (const engine::Value* v = value->find("callbackTarget")) init->set("CallbackTarget", *v);
      count->init(this, crrrentScore, init);
    } else if (auto* pulse = dynamic_cast<SaleTweenNum*>(effect)) {
      pulse->init(this, crrrentScore, value);
    } else {
      engine::log::error("eroor=====init=========================");
    }
  }

  NumEffect* effect = NumTween.get();
  if (auto* count = dynamic_cast<ChangeTweenNum*>(effect)) {
    engine::Params change = engine::makeParams({{"Score", int64_t{score}},
                                                {"add", value->getInt("addNum")}});
    if (const engine::Value* v = value->find("delay")) change->set("delay", *v);
    count->Change(change);
  } else if (auto* pulse = dynamic_cast<SaleTweenNum*>(effect)) {
    pulse->Change(engine::makeParams({{"Score", int64_t{score}}}));
  } else {
    engine::log::error("eroor=====cahnge=========================");
  }
}

void GameScoreScript::ReInit(int InitScore) {
  NumEffect* effect = NumTween.get();
  if (!effect) {
    setNumber(InitScore);
  } else if (auto* count = dynamic_cast<ChangeTweenNum*>(effect)) {
    // The effect keeps its own running score, which would overwrite a value set on the display
    // alone.
    count->reInit(InitScore);
  }
}

void GameScoreScript::Dispose() {
  // The qualified name bypasses virtual dispatch, so an override in the effect's class is not run.
  if (NumEffect* effect = NumTween.get()) effect->Sprite::Dispose();
  NumTween.reset();
  gameObject().destroy();
}

bool GameScoreScript::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<GameScoreScript> table{
      {"Dispose", [](GameScoreScript& s, const engine::Params&) { s.Dispose(); }},
  };
  return table.call(*this, name, params) || Component::Answer(name, params);
}

}  // namespace game
