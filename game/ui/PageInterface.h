#pragma once
#include <string>

#include "engine/core/params.h"
#include "engine/core/templates.h"
#include "game/ui/AdapteInterface.h"

namespace game {

class GameControl;
class Popup;

// Base of the three pages: the controller, the sound and music switches, the feedback and
// social buttons, and the rating, thanks and recommendation prompts, one at a time.
class PageInterface : public AdapteInterface {
 public:
  std::string_view className() const override { return "PageInterface"; }

  // Least stamp seconds between two prompts of one kind.
  static int PopRateTime;
  static int PopTuiTime;

  std::string PopUp_link = "PopUp";
  engine::Ref<Popup> PopupObj;
  bool init = false;
  std::string PageName = "PageInterface";
  engine::Ref<GameControl> Control;
  int PAGE_INDEX = 0;

  // Called by the controller once the page has slid in.
  virtual void OnInit(GameControl* game, int pageIndex, engine::Params Para);
  void SoundSelectHandle();
  void MusicSelectHandle();
  void FeedBackHandle();
  void FaceBookHandle();
  bool EnablePopRate();
  bool EnablePopTui();
  void ShowPopUpRate(bool Show);
  void showTuijianApp(bool Show);
  void ShowThanksPop();
  bool enableTuijian() const;
  void viewTuijianApp();
  void PopUpCloseHandle(const std::string& ButtonName);
  // Offers the rating prompt or the recommendation prompt with even odds; each still applies
  // its own odds and conditions.
  void OfferPrompt();
  void Dispose() override;
  bool Answer(std::string_view name, const engine::Params& params) override;

  static void ResetStatics();

 protected:
  void ButtonSound();

 private:
  struct PromptPart {
    int type;
    int title_id;
    const char* ButtonName;
  };
  void MakePrompt(std::initializer_list<PromptPart> parts);
};

}  // namespace game
