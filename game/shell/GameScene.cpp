/*
 * Puts together the objects the game starts with. Template builders are registered under string
 * names first, because the advert object is instantiated from one of them and the controller is
 * given others as plain names. A camera and the GameControl root come next. The sound, music,
 * timer and advert objects are children of that root, and the controller is handed the component
 * it needs from each before the root is returned.
 */
#include "game/shell/GameScene.h"

#include "engine/audio/audio.h"
#include "engine/core/static_state.h"
#include "engine/render/components.h"
#include "game/audio/SoundManage.h"
#include "game/base/GameConfig.h"
#include "game/display/IntervalTimer.h"
#include "game/display/NumberTemplates.h"
#include "game/effects/EffectTemplates.h"
#include "game/gameplay/MainPage.h"
#include "game/services/AndroidInterface.h"
#include "game/services/FlowAds.h"
#include "game/levels/ArtWait.h"
#include "game/levels/Loading.h"
#include "game/services/IphoneInterface.h"
#include "game/services/UHttp.h"
#include "game/ui/GameControl.h"
#include "game/ui/ScreenAdaptation.h"
#include "game/ui/LevelPage.h"
#include "game/ui/MenuPage.h"
#include "game/ui/ScreenWatch.h"
#include "game/ui/windows/WindowTemplates.h"

namespace game {
namespace {

void registerTemplates(engine::Templates& t) {
  RegisterNumberTemplates(t);
  RegisterEffectTemplates(t);
  MenuPage::RegisterTemplate(t);
  LevelPage::RegisterTemplate(t);
  MainPage::RegisterTemplate(t);
  UHttp::RegisterTemplate(t);
  Loading::RegisterTemplate(t);
  ArtWait::RegisterTemplate(t);
  RegisterWindowTemplates(t);
  FlowAds::RegisterTemplate(t);
  // The companion addresses its callbacks to this object name.
  t.add("AndroidInterface", [](engine::GameObject root) {
    root.setName("AndroidManager");
    root.addComponent<AndroidInterface>();
  });
  t.add("IphoneInterface", [](engine::GameObject root) { root.addComponent<IphoneInterface>(); });
  t.add("GameCenter", [](engine::GameObject root) { root.addComponent<GameCenter>(); });
}

}  // namespace

engine::GameObject BuildGameScene(engine::Scene& scene) {
  registerTemplates(scene.templates());
  scene.setSortingLayers({"Default", "Effect", "particle", "testwin", "FlowAd"});

  engine::GameObject camera = scene.createObject("Main Camera");
  camera.setPosition({0, 0, -10});
  auto& cam = camera.addComponent<engine::Camera>();
  cam.orthographicSize = 4;
  // The casts matter: as whole numbers a 480 by 800 screen would give 0 instead of 0.6.
  cam.aspect = static_cast<float>(scene.screenWidth()) / static_cast<float>(scene.screenHeight());
  auto& adaptation = camera.addComponent<ScreenAdaptation>();
  camera.addComponent<ScreenWatch>();

  engine::GameObject root = scene.createObject("GameControl");
  auto& control = root.addComponent<GameControl>();
  control.Pages = {"MenuPage", "LevelPage", "MainPage"};
  // Must match the names added in registerTemplates letter for letter; the compiler cannot catch a
  // difference between the two strings.
  control.AndInterface = "AndroidInterface";
  control.IpInterface = "IphoneInterface";
  control.CameraObject = &adaptation;

  engine::GameObject sound = scene.createObject("SoundManage", root);
  sound.addComponent<engine::AudioSource>().loop = false;
  control.Sound = &sound.addComponent<SoundManage>();

  engine::GameObject music = scene.createObject("MusicManage", root);
  auto& musicSource = music.addComponent<engine::AudioSource>();
  musicSource.clip = MusicManage::DefaultMusicClip();
  control.Music = &music.addComponent<MusicManage>();
  // Comes after the clip is set, since the source has nothing to play before that.
  musicSource.Play();

  // Asks for the banner now and then until the online settings name an advert unit.
  engine::GameObject timer = scene.createObject("UpdateEventTimer", root);
  auto& updateTimer = timer.addComponent<IntervalTimer>();
  // The handler is given as text and aimed at the root object, so renaming it in the controller
  // means changing this string too.
  updateTimer.StartIntervalLoop("UpdateEventHandle", engine::makeParams(), root, GameControl::kUpdateEventSeconds);
  control.UpdateEventTimer = &updateTimer;

  engine::GameObject flowAds = scene.instantiate("FlowAds", root);
  flowAds.setName("FlowAds");
  control.FlowAdsObject = flowAds.getComponent<FlowAds>();
  // Possible only once the template has put its FlowAds component on the object; the link then
  // runs both ways between controller and advert.
  control.FlowAdsObject->Control = &control;
  return root;
}

void ResetGameStatics() { engine::resetStatics(); }

}  // namespace game
