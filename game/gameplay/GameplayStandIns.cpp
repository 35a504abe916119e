#include "game/gameplay/GameplayStandIns.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "engine/tween/tween.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"
#include "game/shell/GameConfig.h"
#include "game/ui/TemplateKit.h"

namespace game {

namespace {

constexpr int kPanelOrder = 100;  // above every gameplay object

engine::GameObject tinted(engine::GameObject parent, const std::string& name, float x, float y, float w, float h,
                          engine::Color color, int order) {
  engine::GameObject obj = addPicture(parent, name, "ui/pixel.png", x, y, order);
  obj.setLocalScale({w / 4.0f, h / 4.0f, 1});
  obj.getComponent<engine::Renderer>()->material().color = color;
  return obj;
}

struct ButtonSpec {
  const char* picture;
  const char* type;
};

void build(engine::GameObject root, PlaceholderWindow::Kind kind, std::vector<ButtonSpec> buttons) {
  auto& win = root.addComponent<PlaceholderWindow>();
  win.kind = kind;
  // The dim layer takes every press, so nothing reaches the board behind the window.
  engine::GameObject dim = tinted(root, "Dim", 240, 400, 480, 800, {0, 0, 0, 0.55f}, kPanelOrder);
  dim.addComponent<engine::Collider2D>().size = {4.8f, 8.0f};
  tinted(root, "Frame", 240, 400, 340, 380, {0.36f, 0.22f, 0.1f, 1}, kPanelOrder + 1);
  tinted(root, "Panel", 240, 400, 324, 364, {0.96f, 0.88f, 0.7f, 1}, kPanelOrder + 2);
  if (kind == PlaceholderWindow::Kind::Complete) {
    for (int i = 0; i < 3; ++i) {
      engine::GameObject star = addPicture(root, "Star", "game/star.png", 190.0f + 50.0f * i, 270, kPanelOrder + 3);
      star.setLocalScale({1.8f, 1.8f, 1});
    }
  } else if (kind == PlaceholderWindow::Kind::Over) {
    addPicture(root, "Title", "game/hole.png", 240, 290, kPanelOrder + 3);
  } else {
    addPicture(root, "Title", "game/pause.png", 240, 280, kPanelOrder + 3);
  }
  float y = 420;
  for (const ButtonSpec& b : buttons) {
    GameButton& button = addPillButton(root, b.type, b.picture, 240, y);
    button.gameObject().getComponent<engine::Renderer>()->orderInLayer = kPanelOrder + 4;
    button.gameObject().getComponent<engine::Collider2D>()->orderInLayer = kPanelOrder + 4;
    button.onceClick = true;
    const std::string type = b.type;
    engine::Ref<PlaceholderWindow> self(&win);
    button.addEventListener(Event::EVENT_MOUSE_UP, root, [self, type](const engine::Event&) {
      if (self) self->Close(type);
    });
    y += 90;
  }
}

}  // namespace

void PlaceholderWindow::init(engine::Ref<MainPage> page, int score, int best) {
  rootMovie = page;
  if (kind != Kind::Complete) return;
  // The score above the best score, drawn with the game's digits.
  const int values[2] = {score, best};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject obj = addObject(gameObject(), i == 0 ? "Score" : "Best", 240, 330.0f + 40.0f * i);
    auto& num = obj.addComponent<GameScoreScript>();
    num.num = "Num";
    num.Name = "LevelScore";
    num.wei = 6;
    num.align = "center";
    num.numWidth = i == 0 ? 0.26f : 0.18f;
    num.Sale = i == 0 ? 0.9f : 0.6f;
    num.init();
    num.setNumber(values[i]);
  }
  // Digits draw above the panel.
  for (engine::GameObject child : gameObject().children()) {
    if (child.name() != "Score" && child.name() != "Best") continue;
    std::vector<engine::GameObject> stack{child};
    while (!stack.empty()) {
      engine::GameObject o = stack.back();
      stack.pop_back();
      for (engine::Renderer* r : o.getComponents<engine::Renderer>()) r->orderInLayer = kPanelOrder + 5;
      for (engine::GameObject c : o.children()) stack.push_back(c);
    }
  }
}

void PlaceholderWindow::Close(const std::string& type) {
  MainPage* page = rootMovie.get();
  if (!page) return;
  switch (kind) {
    case Kind::Pause: page->PauseWinCloseHandle(type); break;
    case Kind::Complete: page->CompletedCloseHandle(type); break;
    case Kind::Over: page->OverWinsCloseHandle(type); break;
  }
}

void PlaceholderWindow::Dispose() {
  rootMovie.reset();
  BaseSprite::Dispose();
}

void CoinStandIn::gotoAndPlay(const std::string& frame) {
  if (closing || (frame != "coinTimeout" && frame != "hitCoin")) return;
  closing = true;
  engine::TweenOptions o;
  o.time = frame == "hitCoin" ? 0.25f : 0.5f;
  o.onComplete = engine::TweenCall{"Hidden", gameObject(), nullptr};
  scene().tweens().scaleTo(gameObject(), {0, 0, 0}, o);
}

void CoinStandIn::Hidden() {
  MainPage* page = rootMovie.get();
  if (page && page->level) {
    page->level->CoinHideCallBack();
  } else {
    Dispose();
  }
}

bool CoinStandIn::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<CoinStandIn> table{
      {"init",
       [](CoinStandIn& c, const engine::Params& p) {
         if (!p) return;
         if (engine::GameObject page = p->getObject("rootMovie")) c.rootMovie = page.getComponent<MainPage>();
         c.addTime = p->getReal("addTime");
       }},
      {"gotoAndPlay",
       [](CoinStandIn& c, const engine::Params& p) { c.gotoAndPlay(p ? p->getText("Frame") : std::string()); }},
      {"Hidden", [](CoinStandIn& c, const engine::Params&) { c.Hidden(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

void RegisterGameplayStandIns(engine::Templates& templates) {
  templates.add("PauseWin", [](engine::GameObject root) {
    build(root, PlaceholderWindow::Kind::Pause, {{"ui/button_play.png", "Resume"}, {"ui/button_map.png", "Menu"}});
  });
  templates.add("CompleteWin", [](engine::GameObject root) {
    build(root, PlaceholderWindow::Kind::Complete, {{"ui/button_map.png", "next"}});
  });
  templates.add("OverWin", [](engine::GameObject root) {
    build(root, PlaceholderWindow::Kind::Over, {{"ui/button_map.png", "Back"}});
  });
  if (!templates.has("Coin")) {
    templates.add("Coin", [](engine::GameObject root) {
      root.addComponent<CoinStandIn>();
      MakePictureChild(root, "bg", "game/coin.png", 0);
    });
  }
}

}  // namespace game
