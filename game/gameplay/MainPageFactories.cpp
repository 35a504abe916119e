// The gameplay page as the factory of the objects of a level.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/render/components.h"
#include "game/audio/SoundManage.h"
#include "game/display/StopWatch.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/MainPage.h"
#include "game/shell/CoordinateSystem.h"
#include "game/shell/GameControl.h"

namespace game {

namespace {
constexpr int kPopFrames = 16;
constexpr double kPopFrameTime = 0.03;
constexpr float kPopSize = 0.72f;  // world units: twice a ball

engine::Vec3 DesignToWorld(float x, float y) {
  return {CoordinateSystem::DesignXToCentredX(x) / 100.0f, CoordinateSystem::DesignYToCentredY(y) / 100.0f, 0};
}
}  // namespace

void MainPage::MakeLayers() {
  engine::GameObject* layers[] = {&background_l_mc, &arrow_l_mc, &activeCannonIndicator_l_mc, &coin_l_mc,
                                  &cannon_top_l_mc, &cannon_ball_l_mc, &cannon_l_mc, &ball_l_mc,
                                  &flag_l_mc, &smoke_l_mc, &explosion_l_mc, &score_l_mc,
                                  &header_l_mc, &dialog_l_mc, &free_l_mc};
  const char* names[] = {"background_l_mc", "arrow_l_mc", "activeCannonIndicator_l_mc", "coin_l_mc",
                         "cannon_top_l_mc", "cannon_ball_l_mc", "cannon_l_mc", "ball_l_mc",
                         "flag_l_mc", "smoke_l_mc", "explosion_l_mc", "score_l_mc",
                         "header_l_mc", "dialog_l_mc", "free_l_mc"};
  for (size_t i = 0; i < std::size(layers); ++i) *layers[i] = scene().createObject(names[i], gameObject());
}

engine::Ref<Ball> MainPage::AddBall(int type) {
  engine::GameObject parent;
  if (type == 2) parent = ball_l_mc;
  if (type == 1) parent = cannon_ball_l_mc;
  if (scene().templates().has(Ball_link)) {
    engine::GameObject obj = scene().instantiate(Ball_link, parent);
    if (Ball* ball = obj.getComponent<Ball>()) return ball;
    obj.destroy();
  }
  return &Ball::Build(scene().createObject("Ball", parent));
}

engine::Ref<PowerBall> MainPage::AddPower() {
  if (scene().templates().has(Power_link)) {
    engine::GameObject obj = scene().instantiate(Power_link);
    if (PowerBall* power = obj.getComponent<PowerBall>()) return power;
    obj.destroy();
  }
  return &PowerBall::Build(scene().createObject("PowerBall"));
}

engine::GameObject MainPage::AddBoomEffect() {
  if (!scene().templates().has(BoomEffect_link)) return {};
  return scene().instantiate(BoomEffect_link);
}

engine::Ref<BaseSprite> MainPage::AddLevelPathDirect(float f_x, float f_y, float f_r, bool v) {
  auto& arrow = scene().createObject("Direct", arrow_l_mc).addComponent<BaseSprite>();
  arrow.SetDesignPosition(f_x, f_y);
  arrow.rotation(f_r);
  if (!v) arrow.alpha(0);
  return &arrow;
}

engine::Ref<BaseSprite> MainPage::AddLevelPoint(float f_x, float f_y, bool v) {
  auto& dot = scene().createObject("Point", arrow_l_mc).addComponent<BaseSprite>();
  dot.SetDesignPosition(f_x, f_y);
  if (!v) dot.alpha(0);
  return &dot;
}

engine::Ref<engine::Animator> MainPage::AddLevelPathStar(float f_x, float f_y) {
  engine::GameObject star = scene().createObject("Star", gameObject());
  star.setPosition(DesignToWorld(f_x, f_y));
  auto& anim = star.addComponent<engine::Animator>();
  anim.setBool("show", false);
  return &anim;
}

engine::GameObject MainPage::showExplosion(float xx, float yy, int color) {
  engine::GameObject effect = scene().createObject("Explosion");
  effect.setPosition({xx, yy, 0});
  auto& r = effect.addComponent<engine::Renderer>();
  r.kind = engine::Renderer::Kind::Mesh;
  r.meshSize = {kPopSize, kPopSize};
  r.sortingLayer = "Effect";
  r.material().mainTexture = Ball::PopPicture(color);
  r.material().textureScale = {0.25f, 0.25f};
  r.material().textureOffset = {0, 0.75f};
  // The sheet plays row by row from the top; the object goes after the last frame.
  auto seq = startSequence("Explosion");
  for (int frame = 1; frame < kPopFrames; ++frame) {
    seq.wait(kPopFrameTime).then([effect, frame] {
      if (auto* sheet = effect.getComponent<engine::Renderer>()) {
        sheet->material().textureOffset = {static_cast<float>(frame % 4) * 0.25f,
                                           0.75f - static_cast<float>(frame / 4) * 0.25f};
      }
    });
  }
  seq.wait(kPopFrameTime).then([effect] { effect.destroy(); });
  return effect;
}

void MainPage::ShowPoints(float, float, int Score, const std::string& pointsDisplay, int ComboNum, int) {
  // Pop-ups are not drawn yet; the line keeps the award visible in debug runs.
  engine::log::debug("ShowPoints " + std::to_string(Score) + " " + pointsDisplay + " " + std::to_string(ComboNum));
}

void MainPage::PlaySound(int SoundId, float v, float wait) {
  if (!Control) return;
  if (SoundManage* sound = Control->Sound.get()) sound->PlaySound(SoundId, v, wait);
}

double MainPage::NowMs() const { return scene().time() * 1000.0; }

double MainPage::StopWatchTime() const {
  const StopWatch* watch = stopWatch.get();
  return watch ? watch->elapsedTime : 0;
}

}  // namespace game
