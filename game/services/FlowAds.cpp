/*
 * Shows one downloaded promotion icon and opens a store page when it is pressed. The first
 * ShowFlowAds call only starts the download through Init; the icon appears on a later call, once
 * loadCompletedHandle has put the texture on Image and set loadAds. The set Http reference,
 * loadAds and loadFailed together keep ShowFlowAds from starting a second download. A press ends
 * the promotion through a mark in the GameData preferences, which CanShow reads.
 */
#include "game/services/FlowAds.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/GameButton.h"
#include "game/services/AndroidInterface.h"
#include "game/services/GameData.h"
#include "game/services/IphoneInterface.h"
#include "game/services/UHttp.h"
#include "game/base/GameConfig.h"

namespace game {
namespace {

constexpr float kPixelsPerUnit = 100.0f;

}  // namespace

FlowAds::FlowAds() {
  Anim_Type = 1;
  UpDis = 0.08f;
  DownDis = 0.08f;
  UpTime = 0.8;
  DownTime = 0.8;
  ScaleBig = 0.1f;
  ScaleSmall = 0.08f;
  BigTime = 0.4;
  SmallTime = 0.3;
  DalayTime = 0.018;
}

void FlowAds::RegisterTemplate(engine::Templates& templates) {
  templates.add("FlowAds", [](engine::GameObject root) {
    auto& ads = root.addComponent<FlowAds>();
    engine::GameObject image = root.scene()->createObject("Image", root);
    auto& renderer = image.addComponent<engine::Renderer>();
    renderer.sortingLayer = "FlowAd";
    image.addComponent<engine::Collider2D>();
    auto& button = image.addComponent<GameButton>();
    button.Anim_type = 1;
    ads.Image = image;
    ads.ImageButton = &button;
  });
}

void FlowAds::onStart() {
  BaseSpriteAnim::onStart();
  Image.setActive(false);
}

// An absent retired mark reads as 0, so an id that was never pressed passes. Both settings must be
// filled and the network up.
bool FlowAds::CanShow() {
  return !GameData::flowtujian_icon.empty() && !GameData::flowtui_appleId.empty() &&
         GameData::ReadIntPrefs(RetiredKey(GameData::flowtui_appleId), 0) != 1 && GameData::NetAvailable != 0;
}

void FlowAds::Init() {
  if (!CanShow()) return;
  UHttp* http = UHttp::MakeFor(*this, UHttp_link);
  if (!http) return;
  Http = http;
  http->Read(GameData::flowtujian_icon + ".png", UHttp::image, true, false,
             GameData::ImageServiceHost + GameData::image_Path);
}

void FlowAds::loadCompletedHandle() {
  if (!Http || !Http->texture || !Image) return;
  auto* renderer = Image.getComponent<engine::Renderer>();
  if (!renderer) return;
  renderer->sortingLayer = "FlowAd";
  renderer->picture = Http->texture;
  renderer->sprite = Http->texture->frame();
  if (auto* press = Image.getComponent<engine::Collider2D>()) {
    press->size = {static_cast<float>(Http->texture->width()) / kPixelsPerUnit,
                   static_cast<float>(Http->texture->height()) / kPixelsPerUnit};
  }
  init(engine::makeParams({{"Type", int64_t{3}}, {"ScaleBig", 0.08}, {"ScaleSmall", 0.12}}));
  gameObject().setName("FlowAds");  // the idle animation names its object; the dump looks for this one
  loadAds = true;
}

// Dropping Http alone would let the next ShowFlowAds call start over; loadFailed is what stops the
// retry.
void FlowAds::loadErrorHandle() {
  if (UHttp* http = Http.get()) http->Dispose();
  Http.reset();
  loadFailed = true;
}

void FlowAds::ShowFlowAds(float xx, float yy) {
  if (loadAds) {
    if (GameData::NetAvailable == 0) return;
    Image.setActive(true);
    SetDesignPosition(xx, yy);
    if (ImageButton) {
      engine::Ref<FlowAds> self(this);
      // ShowFlowAds may run many times while the icon is up. Removing the listener first keeps one
      // press from running PressFlowAdsHandle several times.
      ImageButton->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
      ImageButton->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self](const engine::Event&) {
        if (self) self->PressFlowAdsHandle();
      });
    }
  } else if (!Http && !loadFailed) {
    Init();
  }
}

void FlowAds::HideFlowAds() {
  if (!loadAds) return;
  Image.setActive(false);
  if (ImageButton) ImageButton->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
}

void FlowAds::PressFlowAdsHandle() {
  // A copy, so the page opened and the mark stored below belong to the same id.
  const std::string appId = GameData::flowtui_appleId;
  if (PhoneInterface* bridge = GameData::GameInterface.get()) {
    engine::GameObject bridgeObject = bridge->gameObject();
    if (GameData::Platform == GameConfig::IPHONE) {
      if (auto* ios = bridgeObject.getComponent<IphoneInterface>()) ios->OpenAppleAppPage(appId);
    } else if (auto* android = bridgeObject.getComponent<AndroidInterface>()) {
      android->OpenGooglePlay(appId);
    }
  }
  // Must come before loadAds is cleared: HideFlowAds returns at once when loadAds is false, which
  // would leave the icon and its listener in place.
  HideFlowAds();
  loadAds = false;
  GameData::SaveIntPrefs(RetiredKey(appId), 1);
}

}  // namespace game
