#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/ui/ArtBands.h"
#include "game/ui/LevelPage.h"
#include "game/ui/LevelSelectItems.h"
#include "game/ui/TemplateKit.h"

namespace game {

namespace {

// Drawing order on the map: the painted map, the road, the tiles, the marker, the page lock and
// the bars above all.
enum Order {
  kMap = 0,
  kName = 1,
  kDot = 2,
  kTile = 4,
  kTileInfo = 6,
  kMarkerLight = 8,
  kMarker = 9,
  kLock = 12,
  kBar = 20,
  kBarInfo = 22,
};

// A picture at a local offset in design units (y down) from its parent.
engine::GameObject piece(engine::GameObject parent, const std::string& name, const std::string& file, float dx,
                         float dy, int order) {
  engine::GameObject obj = addPicture(parent, name, file, 240 + dx, 400 + dy, order);
  return obj;
}

// A picture whose look follows one boolean state of its animator.
engine::Ref<engine::Animator> switched(engine::GameObject obj, const std::string& off, const std::string& state,
                                       const std::string& on) {
  auto& anim = obj.addComponent<engine::Animator>();
  anim.defaultFrame = engine::pictureFrame(off);
  anim.rules.emplace_back(state, engine::pictureFrame(on));
  return &anim;
}

engine::Ref<GameScoreScript> display(engine::GameObject parent, const std::string& name, const std::string& style,
                                     float dy, int wei, float width, float sale) {
  engine::GameObject obj = addObject(parent, name, 240, 400 + dy);
  auto& num = obj.addComponent<GameScoreScript>();
  num.num = "Num";
  num.Name = style;
  num.wei = wei;
  num.align = "center";
  num.numWidth = width;
  num.Sale = sale;
  return &num;
}

GameButton& roundButton(engine::GameObject parent, const std::string& name, const std::string& file, float x,
                        float y) {
  engine::GameObject obj = addPicture(parent, name, file, x, y, kBar);
  auto& collider = obj.addComponent<engine::Collider2D>();
  collider.shape = engine::Collider2D::Shape::Circle;
  collider.radius = 0.34f;
  auto& b = obj.addComponent<GameButton>();
  b.Anim_type = 1;
  return b;
}

void registerItems(engine::Templates& templates) {
  templates.add("LevelEmpty", [](engine::GameObject) {});
  templates.add("LevelSelectPoint", [](engine::GameObject root) {
    auto& dot = root.addComponent<SelectPointBase>();
    auto& r = root.addComponent<engine::Renderer>();
    r.orderInLayer = kDot;
    dot.BackGrooud_Obj = switched(root, "levelmap/dot_dark.png", "unlock", "levelmap/dot_lit.png");
    r.sprite = engine::pictureFrame("levelmap/dot_dark.png");
  });
  templates.add("LevelSelectThume", [](engine::GameObject root) {
    auto& tile = root.addComponent<LevelSelectThume>();
    tile.DigitsOrder = kTileInfo;
    auto& collider = root.addComponent<engine::Collider2D>();
    collider.shape = engine::Collider2D::Shape::Circle;
    // A thumb's width on a small phone; the closest tiles stand 72 units apart, so no two meet.
    collider.radius = 0.34f;
    engine::GameObject face = piece(root, "Face", "levelmap/tile_locked.png", 0, 0, kTile);
    tile.BackGrooud_Obj = switched(face, "levelmap/tile_locked.png", "unlock", "levelmap/tile.png");
    tile.slock = piece(root, "Lock", "levelmap/tile_lock.png", 0, 0, kTileInfo);
    tile.slock.setActive(false);
    tile.levelNum = display(root, "levelNum", "LevelNum", -2, 2, 0.17f, 0.55f);
    tile.levelNum.gameObject().setActive(false);
    // A crown of stars over the top rim and the score across the bottom rim keep a tile compact:
    // the closest tiles of a page stand 72 units apart.
    const float starX[] = {-19, 0, 19};
    const float starY[] = {-21, -25, -21};
    engine::Ref<engine::Animator>* stars[] = {&tile.star1, &tile.star2, &tile.star3};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject star = piece(root, "star" + std::to_string(i + 1), "levelmap/star_dark.png", starX[i],
                                      starY[i], kTileInfo);
      *stars[i] = switched(star, "levelmap/star_dark.png", "light", "levelmap/star_lit.png");
      star.setActive(false);
    }
    // Digits 15 units tall with their outline: 11 pixels on a phone 360 pixels wide.
    tile.ScoreNum = display(root, "ScoreNum", "LevelScore", 24, 6, 0.135f, 0.42f);
    tile.ScoreNum.gameObject().setActive(false);
    // The plate goes with the score: both hide when the level has none.
    piece(tile.ScoreNum.gameObject(), "Plate", "levelmap/score_plate.png", 0, 0, kTileInfo);
  });
  templates.add("LevelYouIcon", [](engine::GameObject root) {
    auto& icon = root.addComponent<LevelIcon>();
    icon.light = piece(root, "light", "levelmap/marker_light.png", 0, 22, kMarkerLight);
    piece(root, "Pin", "levelmap/marker.png", 0, 0, kMarker);
  });
  templates.add("LevelPageLock", [](engine::GameObject root) {
    auto& cover = root.addComponent<PageLockCover>();
    cover.Lock = addPicture(root, "Lock", "levelmap/page_lock.png", 240, 400, kLock);
    // Nothing under the lock can be pressed.
    root.addComponent<engine::Collider2D>().size = {4.8f, 8.0f};
  });
  for (int i = 0; i < 6; ++i) {
    const std::string page = std::to_string(i);
    templates.add("LevelMap" + page, [page](engine::GameObject root) {
      ArtBands::Add(addPicture(root, "Map", "levelmap/map_" + page + ".png", 240, 400, kMap));
      addPicture(root, "Name", "levelmap/name_" + page + ".png", 240, 752, kName);
    });
  }
}

}  // namespace

void LevelPage::RegisterTemplate(engine::Templates& templates) {
  registerItems(templates);
  templates.add("LevelPage", [](engine::GameObject root) {
    auto& page = root.addComponent<LevelPage>();
    page.empty_link = "LevelEmpty";
    page.selectThume_link = "LevelSelectThume";
    page.selectPoint_link = "LevelSelectPoint";
    page.YouIcon_link = "LevelYouIcon";
    page.PageLock_link = "LevelPageLock";
    for (int i = 0; i < 6; ++i) page.mapPicture_links.push_back("LevelMap" + std::to_string(i));
    // Seen while the page slides in, before the first map page is made.
    ArtBands::Add(addPicture(root, "Backdrop", "levelmap/map_0.png", 240, 400, kMap));

    // The top bar waits above the screen and drops in once the page is shown.
    page.TopMenu = addObject(root, "TopMenu", 240, -60);
    addBarCaps(addPicture(page.TopMenu, "Bar", "levelmap/top_bar.png", 240, 400, kBar), "levelmap/top_bar_cap.png");
    page.levelHighScore = display(page.TopMenu, "levelHighScore", "LevelHScore", 5, 7, 0.22f, 0.75f);
    page.DigitsOrder = kBarInfo;
    GameButton& back = roundButton(page.TopMenu, "MenuButton", "levelmap/button_back.png", 42, 400);
    back.onceClick = true;
    page.MenuButton = &back;

    page.flipPrev = &roundButton(root, "flipPrev", "levelmap/flip_prev.png", 46, 752);
    page.flipNext = &roundButton(root, "flipNext", "levelmap/flip_next.png", 434, 752);
  });
}

}  // namespace game
