/*
 * Runs the lost-level window in three steps: init locks both buttons, WindowsIn starts the count,
 * and showInfoComplete unlocks them. The button pressed then closes the window under its own name,
 * which WindowsOut passes on to the page.
 */
#include "game/ui/windows/GameOver.h"

#include "game/display/GameScoreScript.h"
#include "game/services/GameData.h"

namespace game {

void GameOver::init() {
  if (ScoreNum) {
    ScoreNum->init();
    PutOnLayer(ScoreNum.gameObject(), DigitsOrder);
  }
  SetTouch(Back.gameObject(), false);
  SetTouch(Retry.gameObject(), false);
  WindowsBase::init();
}

void GameOver::WindowsIn() {
  const int high = GameData::getHighScore(GameData::levelMode_Index);
  if (ScoreNum) {
    // The window's own object is handed over with the count, and "showInfoComplete" is among the
    // messages it answers. Without a display there is no count to wait for, so the buttons are
    // opened at once.
    ScoreNum->TweenToNumber(high, CountUpTo(high, 0.5, gameObject()));
  } else {
    showInfoComplete();
  }
}

void GameOver::showInfoComplete() {
  // A second call returns here, so the release handlers are attached only once.
  if (ready) return;
  ready = true;
  ListenRelease(Back, &GameOver::BackHandle);
  ListenRelease(Retry, &GameOver::RetryHandle);
  SetTouch(Back.gameObject(), true);
  SetTouch(Retry.gameObject(), true);
}

void GameOver::BackHandle() {
  // The other button is shut off first, so that a closing window cannot be given two answers.
  SetTouch(Retry.gameObject(), false);
  CloseWith("Back");
}

void GameOver::RetryHandle() {
  SetTouch(Back.gameObject(), false);
  CloseWith("Retry");
}

void GameOver::MoreHandle() { MoreGames(); }

void GameOver::WindowsOut(const std::string& Type) { ReportClose("OverWinsCloseHandle", Type); }

bool GameOver::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<GameOver> table{
      {"showInfoComplete", [](GameOver& w, const engine::Params&) { w.showInfoComplete(); }},
      {"BackHandle", [](GameOver& w, const engine::Params&) { w.BackHandle(); }},
      {"RetryHandle", [](GameOver& w, const engine::Params&) { w.RetryHandle(); }},
      {"MoreHandle", [](GameOver& w, const engine::Params&) { w.MoreHandle(); }},
  };
  return table.call(*this, name, params) || WindowsBase::Answer(name, params);
}

}  // namespace game
