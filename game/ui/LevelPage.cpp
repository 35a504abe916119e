/*
 * Shows the level map one page at a time and lets the player flip between pages. Each flip builds
 * the new page under roadParent, one page width to the side, slides roadParent until that page is
 * centred, and then ChangePageComplete removes the old page and resets the positions. Tiles and
 * dots are collected in road order in SelectObj_ary, which gives the marker its path when it walks
 * from the level just won to the next. Init must run first, as it creates roadParent and the
 * marker that the flips rely on.
 */
#include "game/ui/LevelPage.h"

#include <cstdlib>

#include "engine/core/static_state.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "game/display/BaseEase.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/base/LevelConfig.h"
#include "game/base/Utility.h"
#include "game/levels/Levels.h"
#include "game/services/GameData.h"
#include "game/base/GameConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/LevelSelectItems.h"
#include "game/ui/TemplateKit.h"

namespace game {

// Written by GameControl::LevelSelectHandle before the switch; static, so it outlives the page
// that was left.
std::string LevelPage::TmpLevelName;

namespace {

constexpr float kMarkerRise = 0.4f;  // world units above the tile

// Turns "1|21|35" into {1, 21, 35}. Text that is not a number becomes 0. The copy to a string is
// needed because strtof expects a terminating zero.
std::vector<float> splitNumbers(const std::string& entry) {
  std::vector<float> out;
  for (std::string_view item : Utility::split(entry, '|')) out.push_back(std::strtof(std::string(item).c_str(), nullptr));
  return out;
}

engine::Vec3 raised(engine::Vec3 p) { return {p.x, p.y + kMarkerRise, p.z}; }

}  // namespace

LevelPage::LevelPage() = default;
LevelPage::~LevelPage() = default;

void LevelPage::onStart() {
  levels = std::make_unique<Levels>();
  engine::Ref<LevelPage> self(this);
  auto listen = [&](const engine::Ref<GameButton>& button, void (LevelPage::*handler)()) {
    if (!button) return;
    // The listener holds a Ref, not a bare pointer, so an event after the page is gone does
    // nothing.
    button->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self, handler](const engine::Event&) {
      if (self) (self.get()->*handler)();
    });
  };
  listen(flipPrev, &LevelPage::PrevPageHandle);
  listen(flipNext, &LevelPage::NextPageHandle);
  listen(MenuButton, &LevelPage::BackMenuHandle);
  // On a taller screen the flip buttons stand at its bottom edge.
  for (const engine::Ref<GameButton>* flip : {&flipPrev, &flipNext}) {
    if (!*flip) continue;
    // The 1 replaces the 2 that a bottom edge gets by default. It must stay a float: a plain int
    // would be ambiguous between the bool and float overloads of Follow.
    Follow(flip->gameObject(), ScreenEdge::Bottom, 1.0f);
    // Hidden until Init, so they do not show while the page slides in.
    flip->gameObject().setActive(false);
  }
  if (levelHighScore) {
    levelHighScore->init();
    SetOrderInLayer(levelHighScore.gameObject(), DigitsOrder);
  }
}

void LevelPage::OnInit(GameControl* game, int pageIndex, engine::Params Para) {
  // A second call does nothing, so the road and the marker are not created twice.
  if (init) return;
  PageInterface::OnInit(game, pageIndex, std::move(Para));
  PageName = "LevelPage";
  Init();
}

void LevelPage::Init() {
  if (levelHighScore) levelHighScore->setNumber(GameData::getHighScore(GameData::levelMode_Index));
  roadParent = scene().instantiate(empty_link, gameObject());
  roadParent.setName("roadParent");
  if (flipPrev) flipPrev.gameObject().setActive(true);
  if (flipNext) flipNext.gameObject().setActive(true);
  engine::GameObject marker = scene().instantiate(YouIcon_link, roadParent);
  YouIconObject = marker.getComponent<LevelIcon>();
  marker.setActive(false);
  // The marker stands over tiles, so it moves with them when the screen changes shape.
  Follow(marker, ScreenEdge::Centre, true);
  flipPage("init");
  if (TopMenu) {
    // The bar keeps to the top edge of the screen, whatever its shape.
    Follow(TopMenu, ScreenEdge::Top);
    engine::TweenOptions drop;
    drop.time = 0.4f;
    drop.delay = 0.1f;
    drop.ease = BaseEase::byName("easeOutBack");
    const engine::Vec3 p = TopMenu.position();
    // The target includes the edge shift because Follow has counted it as applied; without it the
    // next Refit would leave the bar off by that much.
    scene().tweens().moveTo(TopMenu, {p.x, TopMenu_y + ScreenAdaptation::EdgeShift(ScreenEdge::Top), p.z}, drop,
                            engine::Space::World, engine::AxisY);
  }
}

// Finds the page holding `level` by adding up page sizes, and returns "page|first|last" with the
// page counted from 0. With pages of 20 and 15 levels, level 25 gives "1|21|35". A level past the
// end, such as 36, gives "-1|21|35": no page, but still the last page's range, which readPageRange
// relies on.
std::string LevelPage::getMapInfo(int level) {
  int first = 1;
  int last = 0;
  for (size_t p = 0; p < LevelConfig::map.size(); ++p) {
    first = last + 1;
    last = first + static_cast<int>(LevelConfig::map[p].size()) - 1;
    if (first <= level && level <= last) {
      return std::to_string(p) + "|" + std::to_string(first) + "|" + std::to_string(last);
    }
  }
  return "-1|" + std::to_string(first) + "|" + std::to_string(last);
}

void LevelPage::PrevPageHandle() {
  // The click sounds even when PrevPage then refuses the flip.
  ButtonSound();
  PrevPage();
}

void LevelPage::NextPageHandle() {
  ButtonSound();
  NextPage();
}

void LevelPage::PrevPage() {
  if (flipReady && prevEnable) flipPage("prev");
}

void LevelPage::NextPage() {
  if (flipReady && nextEnable) flipPage("next");
}

void LevelPage::BackMenuHandle() {
  // `leaving` lets only the first press through, and `init` keeps out presses made before the page
  // has been initialised.
  if (leaving || !init || !Control) return;
  leaving = true;
  ButtonSound();
  if (MenuButton) MenuButton->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
  Control->BackToPage(PAGE_INDEX - 1, nullptr);
}

void LevelPage::flipPage(const std::string& type) {
  // Must come before startPage, which overwrites beforepageObject and BeforeSelectObj_ary and
  // would lose the page still sliding out.
  finishSlideUnderWay();
  const float pageX = startPage(type);
  placeMapPicture();
  placeRoad();
  placeFlipButtonsAndLock();
  if (type == "init") {
    // The first page is built in place, so the step that normally ends a slide runs directly.
    ChangePageComplete();
    return;
  }
  slideTo(pageX);
}

void LevelPage::finishSlideUnderWay() {
  // A flip during a slide: the slide ends at once, so the page it leaves goes with it and is
  // never left behind, and its completion cannot act on the page now sliding.
  if (beforepageObject) {
    scene().tweens().stop(roadParent);
    ChangePageComplete();
  }
}

// Makes the shown page the old one, creates an empty page and returns its x offset: one page width
// for "next", minus one for "prev", 0 for "init".
float LevelPage::startPage(const std::string& type) {
  beforepageObject = curentpageObject;
  BeforeSelectObj_ary = std::move(SelectObj_ary);
  SelectObj_ary.clear();
  curentpageObject = scene().instantiate(empty_link, roadParent);

  std::string info;
  float pageX = 0;
  if (type == "init") {
    info = getMapInfo(LevelConfig::current_level);
  } else if (type == "next") {
    pageX = ScreenAdaptation::PageWidth();
    // The neighbour is found through its nearest level: from a page with levels 1 to 20, "next"
    // looks up level 21.
    info = getMapInfo(end_id + 1);
  } else {
    pageX = -ScreenAdaptation::PageWidth();
    info = getMapInfo(start_id - 1);
  }
  // Set while roadParent stands at x 0, so moving roadParent by -pageX later centres this page.
  curentpageObject.setPosition({pageX, 0, 0});
  readPageRange(info);
  return pageX;
}

void LevelPage::readPageRange(const std::string& info) {
  const std::vector<float> ids = splitNumbers(info);
  map_id = static_cast<int>(ids[0]);
  start_id = static_cast<int>(ids[1]);
  end_id = static_cast<int>(ids[2]);
  // Past the last level (all won) no page holds the current level: the last page is shown.
  if (map_id < 0) map_id = static_cast<int>(LevelConfig::map.size()) - 1;
  prevEnable = start_id > 1;
  nextEnable = end_id < LevelConfig::total_level;
}

void LevelPage::placeMapPicture() {
  // Everything on a map page keeps its place to the screen's centre, but the page's name, which
  // stands between the flip buttons.
  if (map_id < 0 || static_cast<size_t>(map_id) >= mapPicture_links.size()) return;
  engine::GameObject picture = scene().instantiate(mapPicture_links[static_cast<size_t>(map_id)], curentpageObject);
  picture.setLocalPosition({0, 0, 0});
  Follow(picture.find("Map"), ScreenEdge::Centre, true);
  // The same edge and count as the flip buttons, so the name keeps its place between them.
  Follow(picture.find("Name"), ScreenEdge::Bottom, 1, true);
}

void LevelPage::placeRoad() {
  const LevelConfig::MapPage* page =
      map_id >= 0 && static_cast<size_t>(map_id) < LevelConfig::map.size() ? &LevelConfig::map[static_cast<size_t>(map_id)]
                                                                           : nullptr;
  const size_t entries = page ? page->size() : 0;
  for (size_t i = 0; i < entries; ++i) {
    const int L = start_id + static_cast<int>(i);
    // A map page may have more entries than there are levels; the road stops at the last one.
    if (L > LevelConfig::total_level) return;
    // An entry is the tile's design point, then the dots on the way to the next tile.
    const std::vector<float> xy = splitNumbers((*page)[i]);
    // Numbers are taken in pairs, and a single one left at the end is ignored. "240|400|260|380"
    // gives a tile at (240, 400) and a dot at (260, 380).
    for (size_t k = 0; k + 1 < xy.size(); k += 2) {
      if (k > 0) {
        placeRoadDot(L, xy[k], xy[k + 1]);
      } else if (!placeTile(L, xy[k], xy[k + 1])) {
        return;
      }
    }
  }
}

SelectPointBase* LevelPage::placeRoadItem(const std::string& link, float x, float y) {
  engine::GameObject obj = scene().instantiate(link, curentpageObject);
  // Design point (240, 400) is the page's centre, y runs downwards and 100 design units make one
  // world unit, so (260, 380) lands at (0.2, 0.2). Follow comes afterwards because it adds its
  // shift to this position; setting the position later would wipe out a shift already counted as
  // applied.
  obj.setLocalPosition({(x - 240) / 100.0f, (400 - y) / 100.0f, 0});
  Follow(obj, ScreenEdge::Centre, true);
  auto* item = obj.getComponent<SelectPointBase>();
  if (!item) {
    // An object without a SelectPointBase could not be disposed of through the item lists, so it
    // is removed here.
    obj.destroy();
    return nullptr;
  }
  item->Game = Control;
  return item;
}

// Returns false only after the tile of the last level, so that no dots are laid beyond it. A tile
// that could not be made returns true and the road goes on.
bool LevelPage::placeTile(int L, float x, float y) {
  SelectPointBase* item = placeRoadItem(selectThume_link, x, y);
  if (!item) return true;
  engine::GameObject obj = item->gameObject();
  const size_t index = static_cast<size_t>(L - 1);
  if (levels && index < levels->levelList.size()) obj.setName(levels->levelList[index]);
  item->init(L);
  // Added before ApplyMarkerRule, which takes the list's size as this tile's position, counted
  // from 1.
  SelectObj_ary.emplace_back(item);
  ApplyMarkerRule(obj, L);
  // Past the last level the marker stands on the last tile.
  const int here = std::min(LevelConfig::current_level, LevelConfig::total_level);
  if (L == here) current_pos = static_cast<int>(SelectObj_ary.size());
  // The road ends at the last level's tile.
  return L != LevelConfig::total_level;
}

void LevelPage::placeRoadDot(int L, float x, float y) {
  SelectPointBase* item = placeRoadItem(selectPoint_link, x, y);
  if (!item) return;
  // A dot leads to the next tile, so it is initialised with that tile's level.
  item->init(L + 1);
  SelectObj_ary.emplace_back(item);
}

void LevelPage::placeFlipButtonsAndLock() {
  if (flipPrev) flipPrev.gameObject().setActive(prevEnable);
  if (flipNext) flipNext.gameObject().setActive(nextEnable);

  // The lock appears when not even the page's first level is open: on a page starting at 21,
  // unlock_level 20 shows it and 21 does not.
  if (LevelConfig::unlock_level < start_id) {
    engine::GameObject lock = scene().instantiate(PageLock_link, curentpageObject);
    if (auto* cover = lock.getComponent<PageLockCover>()) cover->Game = Control;
    const engine::Vec3 p = lock.localPosition();
    lock.setLocalPosition({0, 0, p.z});
    Follow(lock, ScreenEdge::Centre, true);
    const engine::Vec3 w = lock.position();
    // The depth is set last, in world space, keeping the x and y from Follow. At z -2 the cover is
    // nearer to the camera, which GameControl puts at z -10, than a tile at z 0.
    lock.setPosition({w.x, w.y, -2});
  }
}

void LevelPage::slideTo(float pageX) {
  engine::TweenOptions slide;
  slide.time = 0.5f;
  slide.onComplete = engine::TweenCall{"ChangePageComplete", gameObject(), nullptr};
  const engine::Vec3 r = roadParent.position();
  // The old page, the new page and the marker are all children of roadParent, so one tween moves
  // them together.
  scene().tweens().moveTo(roadParent, {-pageX, r.y, r.z}, slide, engine::Space::World, engine::AxisX);
}

// Decides whether the marker starts on this tile; faceShow ensures that only one tile per page
// gets it. If level 5 was just won and 6 is on the same page, it starts on 5 and before_pos
// prepares the walk. Otherwise it stands on the current level at once, as when 20 was won and 21
// opens a new page.
void LevelPage::ApplyMarkerRule(engine::GameObject tile, int L) {
  if (faceShow) return;
  const int before = LevelConfig::before_level;
  const int current = LevelConfig::current_level;
  if (before != -1 && L == before && current == L + 1 && start_id <= current && current <= end_id) {
    faceShow = true;
    before_pos = static_cast<int>(SelectObj_ary.size());
    PlaceMarker(tile, L);
    return;
  }
  const int here = std::min(current, LevelConfig::total_level);
  // The second half skips the current tile when the level before it is on this page, since the
  // first rule has that case.
  if (L == here && !(L - before == 1 && start_id <= before && before <= end_id)) {
    faceShow = true;
    PlaceMarker(tile, L);
  }
}

void LevelPage::PlaceMarker(engine::GameObject tile, int level) {
  LevelIcon* marker = YouIconObject.get();
  if (!marker) return;
  marker->gameObject().setActive(true);
  // The tile's world position serves as the marker's local one because roadParent is at the origin
  // while a page is built.
  marker->gameObject().setLocalPosition(raised(tile.position()));
  markerLevel = level;
}

void LevelPage::DisposeItems(std::vector<engine::Ref<SelectPointBase>>& items) {
  for (const auto& ref : items) {
    // Items already destroyed give null and are skipped.
    if (SelectPointBase* item = ref.get()) item->Dispose();
  }
  items.clear();
}

void LevelPage::ChangePageComplete() {
  DisposeItems(BeforeSelectObj_ary);
  if (beforepageObject) beforepageObject.destroy();
  beforepageObject = {};

  LevelIcon* marker = YouIconObject.get();
  const bool shown = marker && marker->gameObject().activeSelf();
  // The marker's world position is kept over the reset: after a slide, moving roadParent back to 0
  // would otherwise carry the marker a page width away from its tile.
  const engine::Vec3 markerAt = marker ? marker->gameObject().position() : engine::Vec3{};
  roadParent.setPosition({0, 0, 0});
  curentpageObject.setPosition({0, 0, 0});
  if (marker && shown) marker->gameObject().setPosition(markerAt);
  // No tile of this page claimed the marker, so it is hidden.
  if (marker && !faceShow) {
    marker->gameObject().setActive(false);
    markerLevel = -1;
  }

  // Both positions are set only when the level just won and the current one share this page. With
  // the tiles at positions 13 and 16, the path runs through 13, the dots 14 and 15, and 16.
  if (before_pos > 0 && current_pos > 0 && faceShow && marker) {
    std::vector<engine::Vec3> path;
    for (int i = before_pos; i <= current_pos && i <= static_cast<int>(SelectObj_ary.size()); ++i) {
      if (SelectPointBase* item = SelectObj_ary[static_cast<size_t>(i - 1)].get()) {
        path.push_back(raised(item->gameObject().position()));
      }
    }
    if (!path.empty()) {
      marker->gameObject().setPosition(path.front());
      engine::TweenOptions walk;
      walk.delay = 1;
      walk.onStart = engine::TweenCall{"MoveYouIconStart", gameObject(), nullptr};
      walk.onComplete = engine::TweenCall{"MoveYouIconComplete", gameObject(), nullptr};
      scene().tweens().movePath(marker->gameObject(), std::move(path), 2.0f, walk);
      // Leaves the flags and positions alone while the marker walks; MoveYouIconComplete resets
      // them.
      return;
    }
  }
  before_pos = -1;
  current_pos = -1;
  flipReady = true;
  faceShow = false;
}

void LevelPage::MoveYouIconStart() {
  // The light stays off during the walk and grows back when the marker arrives.
  if (LevelIcon* marker = YouIconObject.get()) marker->light.setActive(false);
}

void LevelPage::MoveYouIconComplete() {
  before_pos = -1;
  current_pos = -1;
  faceShow = false;
  flipReady = true;
  markerLevel = LevelConfig::current_level;
  if (LevelIcon* marker = YouIconObject.get()) {
    if (marker->light) {
      marker->light.setActive(true);
      engine::TweenOptions grow;
      grow.time = 0.4f;
      scene().tweens().scaleFrom(marker->light, {0, 0, 0}, grow);
    }
  }
  // With both levels equal, the walk is not played again the next time this page is shown.
  LevelConfig::before_level = LevelConfig::current_level;
}

void LevelPage::Dispose() {
  DisposeItems(SelectObj_ary);
  DisposeItems(BeforeSelectObj_ary);
  if (LevelIcon* marker = YouIconObject.get()) marker->Dispose();
  YouIconObject.reset();
  if (flipPrev) flipPrev->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
  if (flipNext) flipNext->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
  // The base class comes last, once the items, the marker and the flip listeners have been
  // released.
  PageInterface::Dispose();
}

void LevelPage::onKeyDown(std::string_view key) {
  // Takes the same path as the menu button, so pressing both still leaves only once.
  if (key == "Escape") BackMenuHandle();
}

bool LevelPage::Answer(std::string_view name, const engine::Params& params) {
  // The tweens above call back by these names, so a renamed entry must be changed in its TweenCall
  // too.
  static const engine::MessageTable<LevelPage> table{
      {"ChangePageComplete", [](LevelPage& p, const engine::Params&) { p.ChangePageComplete(); }},
      {"MoveYouIconStart", [](LevelPage& p, const engine::Params&) { p.MoveYouIconStart(); }},
      {"MoveYouIconComplete", [](LevelPage& p, const engine::Params&) { p.MoveYouIconComplete(); }},
  };
  return table.call(*this, name, params) || PageInterface::Answer(name, params);
}

namespace {
const bool kResetRegistered = engine::registerStaticReset(&LevelPage::ResetStatics);
}  // namespace

}  // namespace game
