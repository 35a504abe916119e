#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"

namespace game {

class ScreenAdaptation;
class FlowAds;
class SoundManage;
class MusicManage;
class IntervalTimer;

// Lives for the whole run on the scene's root object: brings up the global state, then owns the
// page flow, sliding each new page in beside the current one.
class GameControl : public engine::Component {
 public:
  std::string_view className() const override { return "GameControl"; }

  enum STATE { MENUVIEW = 1, LEVELVIEW = 2, MAINVIEW = 3 };
  static constexpr int MENU_INDEX = 1;
  static constexpr int LEVEL_INDEX = 2;
  static constexpr int MAIN_INDEX = 3;
  static int GAME_STATE;

  // Wired when the scene is built.
  std::array<std::string, 3> Pages;  // page templates, id n at n - 1
  std::string AndInterface;
  std::string IpInterface;
  engine::Ref<ScreenAdaptation> CameraObject;
  engine::Ref<FlowAds> FlowAdsObject;
  engine::Ref<SoundManage> Sound;
  engine::Ref<MusicManage> Music;
  engine::Ref<IntervalTimer> UpdateEventTimer;
  engine::GameObject PreGameView;
  engine::GameObject CurGameView;

  void onStart() override;
  void onUpdate() override;
  void onFocus(bool focused) override;
  void onQuit() override;
  bool Answer(std::string_view name, const engine::Params& params) override;

  // Both wait on the loading overlay first while the next page's pictures are on their way.
  void GoToPage(int Page_id, engine::Params Para);
  void BackToPage(int Page_id, engine::Params Para);
  void BackChangePage(const std::string& page, engine::Params Para);
  void LevelSelectHandle(const std::string& Name);
  void MenuPlayHandle();
  // Whether the back key leaves the game, as on a phone: only from the title menu, settled,
  // with no prompt over it. Elsewhere it is the game's (Escape on the desktop).
  bool BackLeavesGame();
  void ChangeScene(bool move, const std::string& MoveDirect, engine::Params Para);
  void MoveScene(const std::string& direct, engine::Params Para);
  void ChangeSceneComplete(engine::Params Para);
  void ChearBeforeScene();
  void InitCurentScene(engine::Params Para);
  void UpdateVornOnlineComplete(const engine::Event& event);
  // The update-event timer's call: the banner again, until the settings name an advert unit.
  static constexpr double kUpdateEventSeconds = 60;
  void UpdateEventHandle();
  void CreateAd() {}

  // The overlay's call once the pictures of the page asked for have come.
  void ArtArrived();

  static void ResetStatics() { GAME_STATE = 0; }

 private:
  void SaveOnLeave();
  // True when the page's pictures are still to come: the overlay then waits for them and the
  // switch follows.
  bool WaitForArt(int Page_id, bool back, const engine::Params& Para);

  engine::GameObject artWait_;
  struct PendingPage {
    int page = 0;
    bool back = false;
    engine::Params para;
  } pending_;

  // Another game on the same store (a second window, another tab) is rare, and a look costs a
  // store query: twice a second is soon enough.
  static constexpr double kStoreLookSeconds = 0.5;
  double storeLookedAt_ = 0;
};

}  // namespace game
