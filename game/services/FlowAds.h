#pragma once
#include <string>

#include "engine/core/templates.h"
#include "game/display/BaseSpriteAnim.h"

namespace game {

class UHttp;
class GameButton;
class GameControl;

// The floating promotion: one pulsing icon of another application of the maker, named by the
// online settings. The icon is downloaded once and cached; a press opens the application's
// store page and retires the promotion for good.
class FlowAds : public BaseSpriteAnim {
 public:
  std::string_view className() const override { return "FlowAds"; }

  FlowAds();

  std::string UHttp_link = "UHttp";
  engine::Ref<UHttp> Http;
  engine::Ref<GameButton> ImageButton;
  engine::GameObject Image;
  bool loadAds = false;
  bool loadFailed = false;  // the icon could not be had: hidden for the rest of the run
  engine::Ref<GameControl> Control;

  // The template "FlowAds": the promotion with its icon object and press area.
  static void RegisterTemplate(engine::Templates& templates);

  void onStart() override;
  void Init();
  static bool CanShow();
  void ShowFlowAds(float xx, float yy);
  void HideFlowAds();
  void loadCompletedHandle();
  void loadErrorHandle();
  void PressFlowAdsHandle();

  // The stored mark of a pressed promotion.
  static std::string RetiredKey(const std::string& appId) { return appId + "_flowtui"; }
};

}  // namespace game
