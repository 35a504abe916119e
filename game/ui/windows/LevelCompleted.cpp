/*
 * Runs the won-level window: init stores the numbers and hides the stars, WindowsIn pops the stars
 * in and starts both counts, and showInfoComplete opens the "next" button. Prompts and ads also
 * wait for that last step, and Dispose takes the ads away again.
 */
#include "game/ui/windows/LevelCompleted.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/display/BaseEase.h"
#include "game/display/GameScoreScript.h"
#include "game/base/Utility.h"

namespace game {

namespace {
// Seconds between star starts: three stars begin at 0, 0.15 and 0.3, and the last is full size at
// 0.65.
constexpr float kStarGap = 0.15f;
}  // namespace

void LevelCompleted::init(int score, int best) {
  TmpScore = score;
  TmpBest = best;
  for (const auto& display : {levelscore, levelbest}) {
    if (!display) continue;
    display->init();
    PutOnLayer(display.gameObject(), DigitsOrder);
  }
  // Scale zero keeps the stars out of sight until WindowsIn grows them.
  for (engine::GameObject star : Stars) star.setLocalScale({0, 0, 0});
  SetTouch(Next.gameObject(), false);
  WindowsBase::init();
}

void LevelCompleted::WindowsIn() {
  engine::TweenSystem& tweens = scene().tweens();
  float delay = 0;
  for (engine::GameObject star : Stars) {
    engine::TweenOptions o;
    o.time = 0.35f;
    o.delay = delay;
    o.ease = &BaseEase::easeOutBack;
    tweens.scaleTo(star, {1, 1, 1}, o);
    delay += kStarGap;
  }
  // This count gets an empty object and the best's count gets the window, so the end of the
  // score's count alone does not open the button.
  if (levelscore) levelscore->TweenToNumber(TmpScore, CountUpTo(TmpScore, 0, {}));
  if (levelbest) {
    levelbest->TweenToNumber(TmpBest, CountUpTo(TmpBest, 0.5, gameObject()));
  } else {
    showInfoComplete();
  }
}

void LevelCompleted::showInfoComplete() {
  // Guards the prompt, the ads and the release handler against running twice.
  if (ready) return;
  ready = true;
  // The prompts start from the sixth level on; each applies its own odds.
  if (Game && LevelId > 4) {
    const char* prompt = Utility::randRange(0, 9) > 4 ? "showTuijianApp" : "ShowPopUpRate";
    engine::SendMessage(Game.gameObject(), prompt, engine::makeParams({{"Show", false}}));
  }
  ShowFlowAds(240, 150);
  ListenRelease(Next, &LevelCompleted::NextHandle);
  SetTouch(Next.gameObject(), true);
}

void LevelCompleted::NextHandle() { CloseWith("next"); }

void LevelCompleted::MoreHandle() { MoreGames(); }

void LevelCompleted::WindowsOut(const std::string& Type) { ReportClose("CompletedCloseHandle", Type); }

void LevelCompleted::Dispose() {
  HideFlowAds();
  WindowsBase::Dispose();
}

// The window's own messages are tried first; a name not in the table goes on to the base class.
bool LevelCompleted::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<LevelCompleted> table{
      {"showInfoComplete", [](LevelCompleted& w, const engine::Params&) { w.showInfoComplete(); }},
      {"NextHandle", [](LevelCompleted& w, const engine::Params&) { w.NextHandle(); }},
      {"MoreHandle", [](LevelCompleted& w, const engine::Params&) { w.MoreHandle(); }},
  };
  return table.call(*this, name, params) || WindowsBase::Answer(name, params);
}

}  // namespace game
