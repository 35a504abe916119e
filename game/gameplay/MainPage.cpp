#include "game/gameplay/MainPage.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/audio/SoundManage.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/shell/GameConfig.h"
#include "game/shell/GameControl.h"
#include "game/ui/TemplateKit.h"
#include "game/display/StopWatch.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Level.h"

namespace game {

MainPage::MainPage() = default;
MainPage::~MainPage() = default;

void MainPage::OnInit(GameControl* game, int pageIndex, engine::Params Para) {
  if (init) return;
  PageInterface::OnInit(game, pageIndex, std::move(Para));
  PageName = "MainPage";
  engine::Ref<MainPage> self(this);
  if (PointsButton) {
    PointsButton->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
      if (self) self->AddPoints(50);
    });
  }
  if (MapButton) {
    MapButton->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
      if (self) self->BackToMap();
    });
  }
}

void MainPage::AddPoints(int points) {
  if (!init || points <= 0) return;
  PlaySound(GameConfig::ButtonClip, 1, 0);
  SetScore(score + points);
}

void MainPage::SetScore(int value) {
  const int diff = value - score;
  score = value;
  if (ScoreDisplay && diff > 0) {
    const int step = diff < 150 ? 5 : diff / 30;
    ScoreDisplay->TweenToNumber(diff, engine::makeParams({{"addNum", int64_t{step}}}));
  }
}

void MainPage::Dispose() {
  if (level) level->clear();
  level.reset();
  PageInterface::Dispose();
}

void MainPage::BackToMap() {
  if (!init || !Control) return;
  if (Control->Sound) Control->Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
  Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

void MainPage::onKeyDown(std::string_view key) {
  if (key == "Escape") BackToMap();
  if (key == "Space") AddPoints(50);
}

void MainPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("MainPage", [](engine::GameObject root) {
    auto& page = root.addComponent<MainPage>();
    addPicture(root, "Background", "ui/page_main.png", 240, 400);

    // The score sits in the header's right-hand slot, its ones digit at the right.
    engine::GameObject display = addObject(root, "ScoreDisplay", 456, 28);
    auto& score = display.addComponent<GameScoreScript>();
    score.num = "Num";
    score.Effect_Link = "ChangeTweenNum";
    score.Name = "LevelScore";
    score.wei = 6;
    score.showAll = false;
    score.align = "right";
    score.numWidth = 0.24f;
    score.Sale = 0.8f;
    score.init();
    page.ScoreDisplay = &score;

    page.PointsButton = &addPillButton(root, "PointsButton", "ui/button_points.png", 240, 600);
    page.MapButton = &addPillButton(root, "MapButton", "ui/button_map.png", 240, 700);
    page.MapButton->onceClick = true;
  });
}

}  // namespace game
