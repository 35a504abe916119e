#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/PageInterface.h"

namespace game {

class GameButton;
class GameScoreScript;
class Levels;
class LevelIcon;
class SelectPointBase;

// The level-select map (page 2): one map page of tiles along a road at a time, flip buttons to
// the neighbouring pages, the you-are-here marker and its walk after a win, and the way back to
// the menu.
class LevelPage : public PageInterface {
 public:
  std::string_view className() const override { return "LevelPage"; }
  static std::string TmpLevelName;
  // World y of the top bar when shown.
  static constexpr float TopMenu_y = 3.68f;

  // Templates.
  std::string empty_link;
  std::string selectThume_link;
  std::string selectPoint_link;
  std::string YouIcon_link;
  std::string PageLock_link;
  // The painted map behind each map page's road, by page.
  std::vector<std::string> mapPicture_links;

  engine::Ref<GameButton> flipPrev;
  engine::Ref<GameButton> flipNext;
  engine::Ref<GameButton> MenuButton;
  engine::Ref<GameScoreScript> levelHighScore;
  engine::GameObject TopMenu;
  int DigitsOrder = 0;  // drawing order of the high score's digits

  engine::Ref<LevelIcon> YouIconObject;
  engine::GameObject roadParent;
  engine::GameObject curentpageObject;
  engine::GameObject beforepageObject;
  std::vector<engine::Ref<SelectPointBase>> SelectObj_ary;
  std::vector<engine::Ref<SelectPointBase>> BeforeSelectObj_ary;
  std::unique_ptr<Levels> levels;

  int map_id = -1;
  int start_id = -1;
  int end_id = -1;
  bool prevEnable = false;
  bool nextEnable = false;
  bool flipReady = false;
  int before_pos = -1;
  int current_pos = -1;
  bool faceShow = false;
  // The level the marker stands at (for the state dump); -1 while it is hidden.
  int markerLevel = -1;

  LevelPage();
  ~LevelPage() override;

  void onStart() override;
  void OnInit(GameControl* game, int pageIndex, engine::Params Para) override;
  void Init();
  void PrevPageHandle();
  void NextPageHandle();
  void PrevPage();
  void NextPage();
  void BackMenuHandle();
  static std::string getMapInfo(int level);
  void flipPage(const std::string& type);
  void ChangePageComplete();
  void MoveYouIconStart();
  void MoveYouIconComplete();
  void Dispose() override;
  void onKeyDown(std::string_view key) override;
  bool Answer(std::string_view name, const engine::Params& params) override;

  static void RegisterTemplate(engine::Templates& templates);
  static void ResetStatics() { TmpLevelName.clear(); }

 private:
  // The steps of flipPage, in order.
  void finishSlideUnderWay();
  // Makes the new page, keeping the old one to slide away; gives the new page's x.
  float startPage(const std::string& type);
  void readPageRange(const std::string& info);
  void placeMapPicture();
  void placeRoad();
  // Places a tile; false where the road ends (the last level).
  bool placeTile(int L, float x, float y);
  void placeRoadDot(int L, float x, float y);
  // A road item at design point (x, y) on the new page; null where the template makes none.
  SelectPointBase* placeRoadItem(const std::string& link, float x, float y);
  void placeFlipButtonsAndLock();
  void slideTo(float pageX);

  void PlaceMarker(engine::GameObject tile, int level);
  void ApplyMarkerRule(engine::GameObject tile, int level);
  static void DisposeItems(std::vector<engine::Ref<SelectPointBase>>& items);
  bool leaving = false;
};

}  // namespace game
