#pragma once
#include "game/ui/PageInterface.h"

namespace game {

class GameButton;
class GameScoreScript;

// The gameplay page (page 3). Until levels can be played it shows a score that counts up when
// points are added (the points button or the space key) and offers the way back to the map.
class MainPage : public PageInterface {
 public:
  std::string_view className() const override { return "MainPage"; }

  engine::Ref<GameScoreScript> ScoreDisplay;
  engine::Ref<GameButton> PointsButton;
  engine::Ref<GameButton> MapButton;
  int score = 0;

  void OnInit(GameControl* game, int pageIndex, engine::Params Para) override;
  void BackToMap();
  // Adds to the score; the display counts up in about 30 steps.
  void AddPoints(int points);
  // Per-frame step and pointer input, driven by the page's MouseEvent.
  virtual void EnterFrameHandle() {}
  virtual void MouseDownHandle() {}
  virtual void MouseDragHandle() {}
  virtual void MouseUpHandle() {}
  void onKeyDown(std::string_view key) override;
  static void RegisterTemplate(engine::Templates& templates);
};

}  // namespace game
