// The gameplay page as the factory of the objects of a level.
#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "engine/render/stamped_picture.h"
#include "game/effects/Effect_Decorations.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/PopScore_style.h"
#include "game/gameplay/BallLine.h"
#include "game/gameplay/Connon.h"
#include "game/gameplay/Level.h"
#include "game/base/Utility.h"
#include "game/audio/SoundManage.h"
#include "game/display/StopWatch.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/MainPage.h"
#include "game/gameplay/PathWalk.h"
#include "game/ui/TemplateKit.h"
#include "game/base/CoordinateSystem.h"
#include "game/ui/GameControl.h"

namespace game {

namespace {
// Sixteen frames of 0.03 s make a burst of 0.48 s.
constexpr int kPopFrames = 16;
constexpr double kPopFrameTime = 0.03;
constexpr float kPopSize = 0.72f;  // world units: twice a ball

// Shifts a design point to centred coordinates, then divides by 100 to get world units. It is for
// objects placed directly, without a sprite's SetDesignPosition.
engine::Vec3 DesignToWorld(float x, float y) {
  return {CoordinateSystem::DesignXToCentredX(x) / 100.0f, CoordinateSystem::DesignYToCentredY(y) / 100.0f, 0};
}
}  // namespace

void MainPage::MakeLayers() {
  // The two arrays run in parallel: a new layer needs its entry at the same position in both,
  // because the loop takes its length from this one alone.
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
  // Stays empty for types other than 1 and 2, which leaves the ball without a parent.
  engine::GameObject parent;
  if (type == 2) parent = ball_l_mc;
  if (type == 1) parent = cannon_ball_l_mc;
  if (scene().templates().has(Ball_link)) {
    engine::GameObject obj = scene().instantiate(Ball_link, parent);
    if (Ball* ball = obj.getComponent<Ball>()) return ball;
    // An instance lacking the Ball component is removed, so that no stray object stays behind when
    // the ball is built in code.
    obj.destroy();
  }
  return &Ball::Build(scene().createObject("Ball", parent));
}

// Falls back like AddBall, but the object is made without a parent and the caller has to place it.
engine::Ref<PowerBall> MainPage::AddPower() {
  if (scene().templates().has(Power_link)) {
    engine::GameObject obj = scene().instantiate(Power_link);
    if (PowerBall* power = obj.getComponent<PowerBall>()) return power;
    obj.destroy();
  }
  return &PowerBall::Build(scene().createObject("PowerBall"));
}

engine::GameObject MainPage::AddBoomEffect() {
  // Unlike balls, a blast has no version built in code, so callers must expect an empty object.
  if (!scene().templates().has(BoomEffect_link)) return {};
  return scene().instantiate(BoomEffect_link);
}

namespace {
// A sprite wrapper from a template under `parent`, or a bare one when the template is missing.
BaseSprite& spriteFrom(engine::Scene& scene, const std::string& link, engine::GameObject parent) {
  // The link serves twice: as the template to look up and, if that gives nothing, as the name of
  // the bare object.
  engine::GameObject obj = scene.templates().has(link) ? scene.instantiate(link, parent) : engine::GameObject();
  if (!obj) obj = scene.createObject(link, parent);
  if (BaseSprite* s = obj.getComponent<BaseSprite>()) return *s;
  return obj.addComponent<BaseSprite>();
}
}  // namespace

engine::Ref<Connon> MainPage::AddConnon(float p_x, float p_y, float ro) { return game::AddConnon(*this, p_x, p_y, ro); }

engine::GameObject MainPage::AddCoinUI() {
  // Gives an empty object when there is no coin template; nothing is built in its place.
  if (!scene().templates().has(Coin_Link)) return {};
  return scene().instantiate(Coin_Link, coin_l_mc);
}

engine::Ref<BaseSprite> MainPage::AddLevelPathDirect(float f_x, float f_y, float f_r, bool v) {
  BaseSprite& arrow = spriteFrom(scene(), Dirct_link, arrow_l_mc);
  arrow.SetDesignPosition(f_x, f_y);
  // The design position is also kept in the sprite's own fields, next to the placement made above.
  arrow._x = f_x;
  arrow._y = f_y;
  arrow.rotation(f_r);
  // A hidden arrow is still created and returned, only fully transparent, so the caller can reveal
  // it later.
  if (!v) arrow.alpha(0);
  return &arrow;
}

// Same steps as the arrow, without the rotation; a dot with v false is likewise present but
// transparent.
engine::Ref<BaseSprite> MainPage::AddLevelPoint(float f_x, float f_y, bool v) {
  BaseSprite& dot = spriteFrom(scene(), Point_link, arrow_l_mc);
  dot.SetDesignPosition(f_x, f_y);
  dot._x = f_x;
  dot._y = f_y;
  if (!v) dot.alpha(0);
  return &dot;
}

engine::Ref<engine::Animator> MainPage::AddLevelPathStar(float f_x, float f_y) {
  engine::GameObject star =
      scene().templates().has(Star_link) ? scene().instantiate(Star_link, gameObject()) : engine::GameObject();
  if (!star) star = scene().createObject("Star", gameObject());
  star.setPosition(DesignToWorld(f_x, f_y));
  engine::Animator* anim = star.getComponent<engine::Animator>();
  if (!anim) anim = &star.addComponent<engine::Animator>();
  // Starts the star unshown; the returned animator is the handle with which the caller shows it.
  anim->setBool("show", false);
  return anim;
}

engine::GameObject MainPage::AddExplode(float xx, float yy) {
  // Without the template the row blasts below are left out as well.
  if (!scene().templates().has(BombExplosion)) return {};
  engine::GameObject effect = scene().instantiate(BombExplosion);
  effect.setPosition(DesignToWorld(xx, yy));
  effect.setRotation(0);
  for (engine::Renderer* r : effect.getComponents<engine::Renderer>()) r->sortingLayer = "particle";
  // Takes the design point as it came in, while the effect above needed it turned into world
  // units.
  RowBlasts(explosion_l_mc, xx, yy);
  return effect;
}

// Uses none of its arguments: its work is to put one hole on each ball line. The lines must have
// their points by now, because HolePosition counts from the end of them.
void MainPage::SetBackGround(const std::string&, int, float, float) {
  if (!level) return;
  for (const auto& line : level->ballLines) {
    Hole* hole = nullptr;
    if (scene().templates().has(Hole_link)) {
      engine::GameObject obj = scene().instantiate(Hole_link, smoke_l_mc);
      hole = obj.getComponent<Hole>();
      // An instance without a Hole is dropped, and the next step builds one in code.
      if (!hole) obj.destroy();
    }
    if (!hole) hole = &Hole::Build(scene().createObject("Hole", smoke_l_mc));
    hole->init();
    const engine::Vec2 at = HolePosition(*line);
    hole->SetDesignPosition(at.x, at.y);
    hole->_x = at.x;
    hole->_y = at.y;
  }
}

engine::Vec2 MainPage::HolePosition(const BallLine& line) {
  // Counts back from the number of points, so the hole moves with the length of the track and
  // CalculatePoints must have run first.
  return line.PointAt(static_cast<int>(line.points.size()) - kHoleFromEnd);
}

// Collects discs along every line and stamps them into one picture, so the groove costs a single
// sprite however long the tracks are. It needs the level's points and adds a board on each call.
void MainPage::DrawTrack() {
  if (!level) return;
  constexpr int kSpacing = 4;
  // Centre and size put the board at x 0 to 480 and y 60 to 800, which leaves the top 60 units to
  // the header.
  constexpr float kBoardX = 240, kBoardY = 430, kBoardW = 480, kBoardH = 740;  // design units
  // A plain sand board over the page picture, whose groove belongs to no test map. The groove
  // never changes, so it is drawn into the board's picture once, one design unit a pixel.
  std::vector<engine::Stamp> discs;
  for (const auto& line : level->ballLines) {
    const int n = static_cast<int>(line->points.size());
    // The rim under the whole groove first, then its floor, so rims never cover the floor.
    for (int pass = 0; pass < 2; ++pass) {
      // The rim is 48 wide and the floor 40, which leaves 4 units of rim showing on each side.
      const float size = pass == 0 ? 48.0f : 40.0f;
      const engine::Color tint = pass == 0 ? engine::Color{0.45f, 0.32f, 0.2f, 1} : engine::Color{0.64f, 0.5f, 0.34f, 1};
      for (int i = 0; i < n; i += kSpacing) {
        const engine::Vec2 at = line->points[static_cast<size_t>(i)];
        // Stamps count from the board's top left corner at (0, 60), so the design point (100, 160)
        // lands at (100, 100).
        discs.push_back({{at.x - (kBoardX - kBoardW / 2), at.y - (kBoardY - kBoardH / 2)}, {size, size}, tint});
      }
    }
  }
  auto picture = engine::stampedPicture(static_cast<int>(kBoardW), static_cast<int>(kBoardH), {0.86f, 0.77f, 0.6f, 1},
                                        "game/dot.png", discs);
  // Order -9 lies above the scenery at -11 and the map picture at -10, and below the header at -5.
  engine::GameObject board = addPicture(gameObject(), "Board", "ui/pixel.png", kBoardX, kBoardY, -9);
  auto* r = board.getComponent<engine::Renderer>();
  if (picture) {
    // The frame is taken before the picture is moved into the renderer, because the local pointer
    // is empty after that.
    r->sprite = picture->frame();
    r->picture = std::move(picture);
  } else {
    // Without a stamped picture the board is a plain sheet in the same sand colour, with no
    // groove. 480 / 120 and 740 / 185 both give 4, the source size in design units that this scale
    // expects.
    board.setLocalScale({120, 185, 1});
    r->material().color = {0.86f, 0.77f, 0.6f, 1};
  }
}

engine::GameObject MainPage::showExplosion(float xx, float yy, int color) {
  // The sign is tested before the cast, as a negative colour would turn into a huge index. A
  // colour outside the list, or one whose template is not registered, gets the sheet animation
  // below.
  if (color >= 0 && static_cast<size_t>(color) < Exp_link.size() &&
      scene().templates().has(Exp_link[static_cast<size_t>(color)])) {
    engine::GameObject made = scene().instantiate(Exp_link[static_cast<size_t>(color)]);
    made.setPosition({xx, yy, 0});
    for (engine::Renderer* r : made.getComponents<engine::Renderer>()) r->sortingLayer = "Effect";
    return made;
  }
  engine::GameObject effect = scene().createObject("Explosion");
  effect.setPosition({xx, yy, 0});
  auto& r = effect.addComponent<engine::Renderer>();
  r.kind = engine::Renderer::Kind::Mesh;
  r.meshSize = {kPopSize, kPopSize};
  r.sortingLayer = "Effect";
  r.material().mainTexture = PopPicture(color);
  // The sheet holds 4 by 4 cells, so a quarter each way shows one cell; the offset (0, 0.75) picks
  // the top left one, frame 0.
  r.material().textureScale = {0.25f, 0.25f};
  r.material().textureOffset = {0, 0.75f};
  // The sheet plays row by row from the top; the object goes after the last frame.
  auto seq = startSequence("Explosion");
  // Starts at 1 because frame 0 is already on show. Frame 5 is column 1 of row 1, at offset (0.25,
  // 0.5).
  for (int frame = 1; frame < kPopFrames; ++frame) {
    seq.wait(kPopFrameTime).then([effect, frame] {
      // The object may have been destroyed before its turn comes, so the renderer is looked up
      // again at each step.
      if (auto* sheet = effect.getComponent<engine::Renderer>()) {
        sheet->material().textureOffset = {static_cast<float>(frame % 4) * 0.25f,
                                           0.75f - static_cast<float>(frame / 4) * 0.25f};
      }
    });
  }
  seq.wait(kPopFrameTime).then([effect] { effect.destroy(); });
  return effect;
}

// Number and label are two separate pop-ups. A Score of 0 or less leaves out the number; an empty
// text or a ComboNum of 0 leaves out the label, while -1 still shows it.
void MainPage::ShowPoints(float xx, float yy, int Score, const std::string& pointsDisplay, int ComboNum, int) {
  auto popUp = [this](float x, float y) -> PopScore_style* {
    engine::GameObject obj = scene().instantiate(PopScore_link1, gameObject());
    PopScore_style* pop = obj.getComponent<PopScore_style>();
    if (!pop) {
      obj.destroy();
      // With no usable pop-up template the callers skip the text and carry on.
      return nullptr;
    }
    pop->SetDesignPosition(x, y);
    pop->_x = x;
    pop->_y = y;
    return pop;
  };
  if (Score > 0) {
    // Design y grows downwards, so the number stands 10 to 20 units above the point and the label
    // the same distance below, which keeps them apart.
    const float y = yy + static_cast<float>(Utility::randRange(-20, -10));
    if (PopScore_style* pop = popUp(xx, y)) pop->init(Score);
  }
  if (!pointsDisplay.empty() && ComboNum != 0) {
    // Keeps the label clear of the side edges: a hit at x 460 puts it at 370, while the number
    // stays at 460.
    const float x = std::clamp(xx, 100.0f, 370.0f);
    const float y = yy + static_cast<float>(Utility::randRange(10, 20));
    if (PopScore_style* pop = popUp(x, y)) {
      pop->init2(pointsDisplay, ComboNum);
      if (pointsDisplay == "Riptide" || pointsDisplay == "Dead Calm") SparksAlongLabel(score_l_mc, x, y);
    }
  }
}

void MainPage::PlaySound(int SoundId, float v, float wait) {
  // The page owns no player; it borrows the controller's, and either of the two may be missing.
  if (!Control) return;
  if (SoundManage* sound = Control->Sound.get()) sound->PlaySound(SoundId, v, wait);
}

// Scene time counts in seconds, so 2.5 becomes 2500. This clock is separate from the level's
// stopwatch below.
double MainPage::NowMs() const { return scene().time() * 1000.0; }

double MainPage::StopWatchTime() const {
  const StopWatch* watch = stopWatch.get();
  return watch ? watch->elapsedTime : 0;
}

}  // namespace game
