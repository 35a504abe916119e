/*
 * Runs a blast that widens step by step and takes out the balls it reaches on all chains of the
 * level. The "init" message places it and starts a frame callback; each callback picks the next
 * width, pops the balls within reach and scores them on the spot. When the steps are used up it
 * disposes of itself and has its own chain look for gaps to close.
 */
#include "game/gameplay/BoomEffect.h"

#include <string>

#include "engine/core/scene.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/base/Utility.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

// GoTimes runs from 1 to this value as an index, so BombWidth needs at least 12 entries.
constexpr int32_t kSteps = 11;
constexpr int32_t kPopping = 48;  // ball states from here on are already popping
constexpr int32_t kBlastPoints = 10;

}  // namespace

void BoomEffect::init(engine::Ref<MainPage> page, int32_t LineIndex, float x_, float y_) {
  rootMovie = page;
  ballLineIndex = LineIndex;
  xx = x_;
  yy = y_;
  if (MainPage* p = rootMovie.get()) p->AddExplode(xx, yy);
  SetDesignPosition(xx, yy);
  GoTimes = 0;
  onEnterFrame("DoEnterFrame", nullptr);
}

void BoomEffect::DoEnterFrame() {
  ++GoTimes;
  // Tested before BombWidth is read; the twelfth callback ends the blast. The count also advances
  // without a level, so the effect still ends on time.
  if (GoTimes > kSteps) {
    RemoveEnterFrame();
    Dispose();
    return;
  }
  MainPage* page = rootMovie.get();
  Level* level = page ? page->level.get() : nullptr;
  if (!level) return;
  // Adding the ball radius catches a ball as soon as its edge is touched, not just its centre.
  const float reach = BombWidth[static_cast<size_t>(GoTimes)] / 2 + static_cast<float>(GameConfig::ballRadius);
  for (const auto& line : level->ballLines) {
    // Rear to front, so that taking a ball out leaves the indexes still to visit in place.
    for (int i = line->count() - 1; i >= 0; --i) {
      // Scoring or popping may have shortened the list since the loop began.
      if (i >= line->count()) continue;
      Ball* ball = line->balls[static_cast<size_t>(i)].get();
      if (!ball || Utility::md(ball->x(), ball->y(), xx, yy) >= reach) continue;
      const engine::Ref<Ball> caught = ball;
      // newPoints is not set on this ball, so its own removal reports no score for it; the points
      // are added here instead.
      if (ball->_currentframe < kPopping) ball->gotoAndStop2("pop");
      level->AddPoints(kBlastPoints);
      if (MainPage* p = rootMovie.get()) p->ShowPoints(ball->x(), ball->y(), kBlastPoints, "", -1, ball->ballColor());
      // The calls above may have changed the list; take out this very ball.
      for (size_t k = line->balls.size(); k-- > 0;) {
        if (line->balls[k] == caught) {
          line->balls.erase(line->balls.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        }
      }
    }
  }
}

// The gap search waits until the blast is over and needs the page, so it comes before rootMovie is
// reset.
void BoomEffect::Dispose() {
  if (MainPage* page = rootMovie.get()) {
    if (page->level) {
      if (BallLine* line = page->level->GetBallLine(ballLineIndex)) line->CheckSnap();
    }
  }
  rootMovie.reset();
  BaseSprite::Dispose();
}

bool BoomEffect::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<BoomEffect> table{
      {"init",
       [](BoomEffect& b, const engine::Params& p) {
         // An "init" without parameters is ignored, and the effect stays idle.
         if (!p) return;
         const engine::GameObject pageObj = p->getObject("rootMovie");
         b.init(pageObj ? pageObj.getComponent<MainPage>() : nullptr, static_cast<int32_t>(p->getInt("LineIndex")),
                static_cast<float>(p->getReal("xx")), static_cast<float>(p->getReal("yy")));
       }},
      {"DoEnterFrame", [](BoomEffect& b, const engine::Params&) { b.DoEnterFrame(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

void BoomEffect::RegisterTemplate(engine::Templates& templates) {
  templates.add("BoomEffect", [](engine::GameObject root) { root.addComponent<BoomEffect>(); });
}

}  // namespace game
