/*
 * Registers the recipes from which the effect objects are built. Each recipe is a function that
 * receives a fresh root object and attaches components, pictures and child objects to it. The
 * effects refer to one another by template name, held in their link fields and resolved when an
 * effect instantiates its parts, so a name passed to add must match the link that uses it.
 * RegisterEffectTemplates is the entry point and also calls registerStarTrailTemplates for the
 * sparks, row blast, star ring and trail.
 */
#include "game/effects/EffectTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/GameScoreScript.h"
#include "game/display/IntervalTimer.h"
#include "game/effects/Effect_RowBomb.h"
#include "game/effects/Effect_StarRadius.h"
#include "game/effects/Effect_starDis.h"
#include "game/effects/Explosion.h"
#include "game/effects/FlyScore_style.h"
#include "game/effects/PopScore_style.h"
#include "game/effects/Star_Small.h"
#include "game/effects/TrailLine1.h"
#include "game/effects/TrailLine_style.h"

namespace game {
namespace {

// In the order of PopScore_style::disTxt_link.
constexpr std::array<std::pair<const char*, const char*>, 5> kLabels{{
    {"Label_Combo", "game/label_combo.png"},
    {"Label_Chain", "game/label_chain.png"},
    {"Label_Coin", "game/label_coin.png"},
    {"Label_Riptide", "game/label_riptide.png"},
    {"Label_DeadCalm", "game/label_deadcalm.png"},
}};

// The number is set up by the effect's own init, not here: init builds the digit positions.
GameScoreScript& addNumber(engine::GameObject parent, float sale, float width) {
  // The digits sit on a child object of their own, so the number can be moved or scaled apart from
  // the effect's root. The component is returned so that the caller can store it in its Txt field.
  engine::GameObject obj = parent.scene()->createObject("Txt", parent);
  auto& txt = obj.addComponent<GameScoreScript>();
  txt.num = "Num";
  txt.Name = "LevelScore";
  txt.wei = 6;
  txt.showAll = false;
  txt.align = "center";
  txt.numWidth = width;
  txt.Sale = sale;
  return txt;
}

// Colours run from 0 to 7. Raising this registers more explosions, and each needs a picture at the
// path PopPicture builds.
constexpr int kBallColors = 8;
constexpr float kPopFrame = 0.64f;  // world units: a 64-pixel frame at one pixel per design unit
// The blast sheet is drawn as wide as the blast's widest step (180 design units).
constexpr float kBlastFrame = 1.8f;

// A 4 x 4 frame sheet on a mesh renderer, showing its first (bottom-left) frame.
void addSheet(engine::GameObject root, const std::string& sheet, float size, const char* layer) {
  // The quad is `size` world units on a side. A texture scale of 0.25 shows one cell of the 4 x 4
  // sheet, and offset (0, 0) selects the first.
  auto& r = root.addComponent<engine::Renderer>();
  r.kind = engine::Renderer::Kind::Mesh;
  r.meshSize = {size, size};
  r.sortingLayer = layer;
  r.material().mainTexture = sheet;
  r.material().textureScale = {0.25f, 0.25f};
  r.material().textureOffset = {0, 0};
  root.addComponent<Explosion>();
}

// A picture on sorting layer "Effect", over the board.
engine::Renderer& addGlow(engine::GameObject obj, const char* picture, engine::Vec2 pivot = {0.5f, 0.5f}) {
  // The pivot is given in shares of the picture: (0.5, 0.5) centres it on the object, while (1,
  // 0.5) puts the middle of its right edge there.
  auto& r = obj.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(picture, pivot);
  r.sortingLayer = "Effect";
  return r;
}

constexpr std::array<const char*, 3> kSparks{"game/spark_0.png", "game/spark_1.png", "game/spark_2.png"};

// Sparks, the row blast, the star ring and the trail.
void registerStarTrailTemplates(engine::Templates& templates) {
  std::vector<std::string> sparks;
  for (size_t i = 0; i < kSparks.size(); ++i) {
    // Names follow the order of kSparks, so "Spark_0" shows the first picture, and the list given
    // to the spark effect keeps that order.
    const std::string name = "Spark_" + std::to_string(i);
    const char* picture = kSparks[i];
    templates.add(name, [picture](engine::GameObject root) { addGlow(root, picture); });
    sparks.push_back(name);
  }
  // The list is captured by value because the recipe is run after this function has returned and
  // its local vector is gone.
  templates.add("Effect_starDis", [sparks](engine::GameObject root) { root.addComponent<Effect_starDis>().Bg = sparks; });
  templates.add("RowBomb_BG", [](engine::GameObject root) {
    // Effect_RowBomb looks for a Sprite on the band and fades and scales it through that; without
    // one the band would stay as it was made.
    root.addComponent<Sprite>();
    addGlow(root, "game/rowbomb_band.png").orderInLayer = -1;  // under its own sparks
  });
  templates.add("Effect_RowBomb", [](engine::GameObject root) {
    auto& bomb = root.addComponent<Effect_RowBomb>();
    // These links are only names at this point. The bomb instantiates the timer and the band in
    // init, and a spark each time OnMoveFonting runs.
    bomb.StarDis_link = "Effect_starDis";
    bomb.TimerLink = "IntervalTimer";
    bomb.RowBomb_BG_link = "RowBomb_BG";
  });
  templates.add("Star_Small", [](engine::GameObject root) {
    root.addComponent<Star_Small>();
    // Unseen until the ring first places it.
    addGlow(root, "game/star_small.png").material().color.a = 0;
  });
  // The ring instantiates this one template for its sixteen stars and for its centre.
  templates.add("Effect_StarRadius",
                [](engine::GameObject root) { root.addComponent<Effect_StarRadius>().StarObj = "Star_Small"; });
  templates.add("TrailHead", [](engine::GameObject root) {
    addGlow(root, "game/trail_head.png").orderInLayer = 1;
    // The streak trails behind the head, which turns to face its way.
    addGlow(root.scene()->createObject("Streak", root), "game/trail_streak.png", {1, 0.5f});
  });
  templates.add("TrailLine_style", [](engine::GameObject root) {
    auto& style = root.addComponent<TrailLine_style>();
    style.TrailHead_link = "TrailHead";
    style.StarDis_link = "Effect_starDis";
  });
  templates.add("TrailLine1", [](engine::GameObject root) {
    auto& trail = root.addComponent<TrailLine1>();
    trail.TimerLink = "IntervalTimer";
    trail.TrailLine_Link = "TrailLine_style";
  });
}

}  // namespace

// The colour is not checked: 3 gives "Explosion_3", but 8 gives a name that
// RegisterEffectTemplates does not add.
std::string ExplosionTemplate(int color) { return "Explosion_" + std::to_string(color); }

// Colour 3 gives "balls/pop_3.png".
std::string PopPicture(int color) { return "balls/pop_" + std::to_string(color) + ".png"; }

void RegisterEffectTemplates(engine::Templates& templates) {
  for (const auto& [name, picture] : kLabels) {
    // The recipe owns a copy of the path, so it does not depend on the loop's variables.
    const std::string file = picture;
    templates.add(name, [file](engine::GameObject root) {
      root.addComponent<engine::Renderer>().sprite = engine::pictureFrame(file);
    });
  }
  templates.add("PopScore_style", [](engine::GameObject root) {
    auto& pop = root.addComponent<PopScore_style>();
    // The index links a label to its slot, so reordering kLabels changes which picture a slot
    // shows. disTxt_link needs room for every entry.
    for (size_t i = 0; i < kLabels.size(); ++i) pop.disTxt_link[i] = kLabels[i].first;
    pop.Txt = &addNumber(root, 0.7f, 0.23f);
  });
  // A bare timer under the name that the TimerLink fields here carry.
  templates.add("IntervalTimer", [](engine::GameObject root) { root.addComponent<IntervalTimer>(); });
  templates.add("FlyScore_style", [](engine::GameObject root) {
    auto& fly = root.addComponent<FlyScore_style>();
    fly.TimerLink = "IntervalTimer";
    fly.Txt = &addNumber(root, 0.8f, 0.26f);
  });

  // The same recipe serves each colour; only the sheet captured by the lambda differs.
  for (int color = 0; color < kBallColors; ++color) {
    const std::string sheet = PopPicture(color);
    templates.add(ExplosionTemplate(color),
                  [sheet](engine::GameObject root) { addSheet(root, sheet, kPopFrame, "Effect"); });
  }
  // The blast uses the same 4 x 4 layout as the balls, only larger and on another sorting layer.
  templates.add("BombExplosion",
                [](engine::GameObject root) { addSheet(root, "game/blast.png", kBlastFrame, "particle"); });
  registerStarTrailTemplates(templates);
}

}  // namespace game
