/*
 * Starts the global state and switches between pages. A switch first waits for the page's
 * pictures, then the current page becomes PreGameView, MoveScene creates the new one a page width
 * to the side and the camera slides over to it. When the slide ends, ChangeSceneComplete ends the
 * old page, puts the new page and the camera back at x 0, and only then calls the page's OnInit.
 * GAME_STATE must hold the new page's id before MoveScene runs, since it picks the template.
 */
#include "game/ui/GameControl.h"

#include "engine/core/static_state.h"
#include "engine/core/scene.h"
#include "engine/platform/arrival.h"
#include "engine/platform/device.h"
#include "engine/tween/tween.h"
#include "game/audio/SoundManage.h"
#include "game/display/IntervalTimer.h"
#include "game/base/LevelConfig.h"
#include "game/levels/ArtWait.h"
#include "game/levels/Levels.h"
#include "game/services/FlowAds.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/base/GameConfig.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/LevelPage.h"
#include "game/ui/PageArt.h"
#include "game/ui/PageInterface.h"
#include "game/ui/windows/Popup.h"

namespace game {

int GameControl::GAME_STATE = 0;

namespace {

PageInterface* pageOf(engine::GameObject page) { return page.getComponent<PageInterface>(); }

engine::GameObject cameraObject(const engine::Ref<ScreenAdaptation>& camera) {
  return camera.gameObject();
}

}  // namespace

void GameControl::onStart() {
  GameData::InitAry();
  if (GameData::Platform != GameConfig::IPHONE) GameData::Phone_UUID = engine::deviceId();
  if (GameData::IsDebug) GameData::Phone_UUID = "tkea2843";
  // The catalogue's length is the game's number of levels.
  const int count = static_cast<int>(Levels().levelList.size());
  LevelConfig::total_level = count;
  LevelConfig::min_level = count;
  LevelConfig::init();
  // GameData::Init outlives this component, so the bridge is created and the data set up only
  // once, even if onStart runs again.
  if (!GameData::Init) {
    GameData::Init = true;
    const std::string& bridgeTemplate =
        GameData::Platform == GameConfig::IPHONE ? IpInterface : AndInterface;
    engine::GameObject bridge = scene().instantiate(bridgeTemplate);
    GameData::GameInterface = bridge.getComponent<PhoneInterface>();
    if (PhoneInterface* b = GameData::GameInterface.get()) {
      b->init();
      b->Control = this;
    }
    GameData::InitGameData();
  }
  if (CameraObject) CameraObject->init();
  // A page in a browser brings the rest of the pictures behind the menu, the player's next level first.
  engine::expectResources(ArtInPlayOrder(LevelConfig::current_level - 1));
  if (FlowAdsObject) FlowAdsObject->Init();
  GAME_STATE = MENU_INDEX;
  // With no PreGameView yet, this shows the menu at once, without a slide.
  MoveScene("Come", engine::makeParams());
  if (GameData::needUpdateOnline) {
    if (PhoneInterface* b = GameData::GameInterface.get()) {
      engine::Ref<GameControl> self(this);
      // The listener is added before the request, so an answer that comes during the call is not
      // missed. The Ref keeps a late answer from reaching a destroyed component.
      b->addEventListener(kEventUpdateComplete, gameObject(), [self](const engine::Event& e) {
        if (self) self->UpdateVornOnlineComplete(e);
      });
      b->UpdateOnlineConfig();
    }
  }
}

// Returns false when the pictures are there and the caller may switch now. Otherwise it stores the
// request and returns true, and the caller must leave the views untouched: ArtArrived makes the
// switch later.
bool GameControl::WaitForArt(int Page_id, bool back, const engine::Params& Para) {
  std::vector<std::string> names = PageArt(Page_id, LevelPage::TmpLevelName);
  if (engine::resourceArrival(names).arrived) return false;
  pending_ = {Page_id, back, Para};
  if (artWait_) return true;  // the switch asked for last follows
  artWait_ = scene().instantiate(ArtWait::Template, gameObject());
  if (auto* wait = artWait_.getComponent<ArtWait>()) wait->Wait(std::move(names), gameObject(), "ArtArrived");
  return true;
}

// Runs the stored switch through GoToPage or BackToPage, which check the pictures again: a request
// that replaced the first may need others, and then gets an overlay of its own. Both members are
// cleared before that call, because it may fill them anew; a leftover artWait_ would look like an
// overlay still waiting.
void GameControl::ArtArrived() {
  artWait_ = {};
  PendingPage next = std::move(pending_);
  pending_ = {};
  if (next.back) {
    BackToPage(next.page, std::move(next.para));
  } else {
    GoToPage(next.page, std::move(next.para));
  }
}

void GameControl::GoToPage(int Page_id, engine::Params Para) {
  if (WaitForArt(Page_id, false, Para)) return;
  PreGameView = CurGameView;
  CurGameView = {};
  // The id is one more than the index into Pages: id 3 creates Pages[2].
  GAME_STATE = Page_id;
  if (!Para) Para = engine::makeParams();
  ChangeScene(true, "Come", std::move(Para));
}

// Same steps as GoToPage, but the new page comes in from the left.
void GameControl::BackToPage(int Page_id, engine::Params Para) {
  if (WaitForArt(Page_id, true, Para)) return;
  PreGameView = CurGameView;
  CurGameView = {};
  GAME_STATE = Page_id;
  if (!Para) Para = engine::makeParams();
  ChangeScene(true, "Back", std::move(Para));
}

void GameControl::BackChangePage(const std::string& page, engine::Params Para) {
  if (page != "menu") return;
  BackToPage(MENU_INDEX, Para ? std::move(Para) : engine::makeParams());
}

void GameControl::LevelSelectHandle(const std::string& Name) {
  if (Sound) Sound->PlaySound(GameConfig::ButtonClip, 1, 0);
  // Set before GoToPage, because WaitForArt reads this name to find the level's pictures.
  LevelPage::TmpLevelName = Name;
  engine::Params table = engine::makeParams({{"Level", Name}});
  GoToPage(MAIN_INDEX, table);
}

void GameControl::MenuPlayHandle() { GoToPage(2, nullptr); }

bool GameControl::BackLeavesGame() {
  // PreGameView stays set until the slide has ended, so the back key does not leave the game
  // halfway through one.
  if (GAME_STATE != MENU_INDEX || PreGameView) return false;
  const PageInterface* page = pageOf(CurGameView);
  return !page || !page->PopupObj;
}

// With `move` true the slide starts; with false the switch is settled: the old page ends, the new
// one is centred and initialised.
void GameControl::ChangeScene(bool move, const std::string& MoveDirect, engine::Params Para) {
  if (move) {
    MoveScene(MoveDirect, std::move(Para));
    return;
  }
  ChearBeforeScene();
  // Page and camera return to x 0 in the same step, so the view does not jump. The next slide can
  // then start from 0 again.
  CurGameView.setPosition({0, 0, 0});
  if (engine::GameObject cam = cameraObject(CameraObject)) {
    cam.setPosition({0, cam.position().y, -10});
  }
  InitCurentScene(std::move(Para));
}

void GameControl::MoveScene(const std::string& direct, engine::Params Para) {
  // An id outside 1 to 3 creates no page.
  if (!CurGameView) {
    const int index = GAME_STATE - 1;
    if (index >= 0 && index < static_cast<int>(Pages.size())) {
      CurGameView = scene().instantiate(Pages[static_cast<size_t>(index)], gameObject());
    }
  }
  float offset;
  if (direct == "Come") {
    if (!PreGameView) {
      ChangeScene(false, "Come", std::move(Para));
      return;
    }
    offset = ScreenAdaptation::PageWidth();
  } else if (direct == "Back") {
    offset = -ScreenAdaptation::PageWidth();
  } else {
    return;
  }
  const engine::Vec3 p = CurGameView.position();
  CurGameView.setPosition({offset, 0, p.z});
  engine::TweenOptions slide;
  slide.time = 0.5f;
  // The page's parameters travel with the tween and reach OnInit when the slide completes.
  slide.onComplete = engine::TweenCall{"ChangeSceneComplete", gameObject(), std::move(Para)};
  scene().tweens().moveTo(cameraObject(CameraObject), {offset, 0, 0}, std::move(slide),
                          engine::Space::World, engine::AxisX);
}

void GameControl::ChangeSceneComplete(engine::Params Para) { ChangeScene(false, "Come", std::move(Para)); }

void GameControl::ChearBeforeScene() {
  if (!PreGameView) return;
  if (FlowAdsObject) FlowAdsObject->HideFlowAds();
  // A page with a PageInterface ends through its own Dispose; another object is simply destroyed.
  if (PageInterface* page = pageOf(PreGameView)) {
    page->Dispose();
  } else {
    PreGameView.destroy();
  }
  PreGameView = {};
}

void GameControl::onUpdate() {
  if (scene().time() - storeLookedAt_ < kStoreLookSeconds) return;
  storeLookedAt_ = scene().time();
  GameData::FollowStore();
}

void GameControl::InitCurentScene(engine::Params Para) {
  // The page shows what every game on this store has won.
  GameData::FollowStore();
  if (PageInterface* page = pageOf(CurGameView)) page->OnInit(this, GAME_STATE, std::move(Para));
}

void GameControl::UpdateVornOnlineComplete(const engine::Event& event) {
  const auto* data = event.dataAs<UpdateEvent>();
  if (!data || data->state != "success") return;
  // The timer stops only when adverts are on and the unit's name has more than 10 characters;
  // otherwise it is left as it is.
  if (GameData::IAd_Show == 1 && GameData::IAd_Unit.size() > 10 && UpdateEventTimer) {
    UpdateEventTimer->ClearInterval();
  }
}

void GameControl::UpdateEventHandle() { GameData::ShowAd(); }

void GameControl::SaveOnLeave() {
  // A negative index becomes a huge unsigned number and so fails the bounds check below.
  const auto index = static_cast<size_t>(GameData::levelMode_Index);
  if (GameConfig::GemChange ||
      (index < GameData::CanSubmitToServer.size() && GameData::CanSubmitToServer[index])) {
    GameData::SaveDataToServer();
  }
}

void GameControl::onFocus(bool focused) {
  if (!focused) SaveOnLeave();
}

void GameControl::onQuit() { SaveOnLeave(); }

bool GameControl::Answer(std::string_view name, const engine::Params& params) {
  // These names must match the strings given to tweens and to the overlay, such as "ArtArrived" in
  // WaitForArt. Names not found here go on to the base class.
  static const engine::MessageTable<GameControl> table{
      {"ChangeSceneComplete", [](GameControl& g, const engine::Params& p) { g.ChangeSceneComplete(p); }},
      {"MenuPlayHandle", [](GameControl& g, const engine::Params&) { g.MenuPlayHandle(); }},
      {"UpdateEventHandle", [](GameControl& g, const engine::Params&) { g.UpdateEventHandle(); }},
      {"ArtArrived", [](GameControl& g, const engine::Params&) { g.ArtArrived(); }},
  };
  return table.call(*this, name, params) || engine::Component::Answer(name, params);
}

namespace {
const bool kResetRegistered = engine::registerStaticReset(&GameControl::ResetStatics);
}  // namespace

}  // namespace game
