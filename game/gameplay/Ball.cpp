/*
 * Gives balls, power overlays and holes their picture children and takes them out of play again. A
 * ball shows nothing until it gets a colour. Popping drops the picture at once, but the object
 * lives on for six frame callbacks, and the last one reports to the level and disposes of it. The
 * chain may therefore fill in the score fields after the pop has begun, as they are read at the
 * end of that delay.
 */
#include "game/gameplay/Ball.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MainPage.h"

namespace game {

namespace {
// Pops end on the sixth callback.
constexpr int kPopCalls = 6;
}  // namespace

engine::GameObject MakePictureChild(engine::GameObject parent, const std::string& name,
                                    const std::string& picture, int order) {
  engine::GameObject child = parent.scene()->createObject(name, parent);
  auto& r = child.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(picture);
  r.orderInLayer = order;
  return child;
}

std::vector<std::string> Ball::DefaultBallPictures() {
  std::vector<std::string> pictures;
  for (int i = 0; i < 8; ++i) pictures.push_back("balls/ball_" + std::to_string(i) + ".png");
  return pictures;
}

Ball& Ball::Build(engine::GameObject root) { return root.addComponent<Ball>(); }

// The colour is stored even if Balls_link has no picture at that index; the ball then stays
// invisible.
void Ball::ballColor(int32_t value) {
  if (value < 0 || value == _ballColor || value >= maxBalls) return;
  _ballColor = value;
  DropVisual();
  const auto index = static_cast<size_t>(value);
  if (index < Balls_link.size()) bg = MakePictureChild(gameObject(), "bg", Balls_link[index], 0);
}

void Ball::DropVisual() {
  if (bg) bg.destroy();
  bg = {};
}

void Ball::init(float xx, float yy, engine::Ref<MainPage> page) {
  SetDesignPosition(xx, yy);
  rootMovie = page;
}

// Frame 50 marks the ball as popping: chain code tests for frames up to 47 before it starts a pop,
// so the countdown is not restarted.
void Ball::gotoAndStop2(const std::string& KeyFrame) {
  _currentframe = 50;
  if (KeyFrame != "pop") return;
  if (MainPage* page = rootMovie.get()) {
    const engine::Vec3 at = gameObject().position();
    page->showExplosion(at.x, at.y, _ballColor);
  }
  DropVisual();
  enter_time = 0;
  onEnterFrame("DoDispose", nullptr);
}

void Ball::DoDispose() {
  ++enter_time;
  if (enter_time < kPopCalls) return;
  RemoveEnterFrame();
  Remove();
}

// newPoints of -1 means nothing to score, so in a removed run just the snapMe ball and the one
// carrying points report. This must precede Dispose, which clears rootMovie.
void Ball::Remove() {
  if (snapMe || newPoints != -1) {
    MainPage* page = rootMovie.get();
    if (page && page->level) {
      page->level->ExplodeBall(snapMe, ballLineIndex, newPoints, pointsDisplay, comboNum, ballColor(),
                               x(), y());
    }
  }
  Dispose();
}

void Ball::Dispose() {
  DropVisual();
  if (PowerBall* power = powerUp.get()) power->Dispose();
  powerUp.reset();
  rootMovie.reset();
  BaseSprite::Dispose();
}

bool Ball::Answer(std::string_view name, const engine::Params& params) {
  static const engine::MessageTable<Ball> table{
      {"DoDispose", [](Ball& b, const engine::Params&) { b.DoDispose(); }},
  };
  return table.call(*this, name, params) || BaseSprite::Answer(name, params);
}

PowerBall& PowerBall::Build(engine::GameObject root) { return root.addComponent<PowerBall>(); }

// An unknown type is stored but gets no picture. Order 1 draws the overlay above the ball's own
// picture at order 0.
void PowerBall::init(const std::string& type) {
  Type = type;
  if (bg) return;
  int index = -1;
  if (type == "BackwardsBall") index = 0;
  if (type == "BoomBall") index = 1;
  if (type == "SlowDownBall") index = 2;
  if (index < 0) return;
  bg = MakePictureChild(gameObject(), "bg", Bouns_link[static_cast<size_t>(index)], 1);
}

void PowerBall::Dispose() {
  if (bg) bg.destroy();
  bg = {};
  BaseSprite::Dispose();
}

Hole& Hole::Build(engine::GameObject root) { return root.addComponent<Hole>(); }

void Hole::init() { bg = MakePictureChild(gameObject(), "bg", Hole_link, 0); }

void Hole::Dispose() {
  if (bg) bg.destroy();
  bg = {};
  BaseSprite::Dispose();
}

}  // namespace game
