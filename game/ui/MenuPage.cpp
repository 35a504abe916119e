/*
 * Builds the title menu and turns its button releases into actions. The template creates the
 * objects and fills the page's references; OnInit then attaches the handlers and starts the idle
 * animations, while Adaptation ties the buttons to the screen's centre or bottom. Play goes on
 * through Control, and ranking goes through GameData. The sound setting lives in GameData::sound,
 * and the cross over the button shows its opposite.
 */
#include "game/ui/MenuPage.h"

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "game/display/BaseSpriteAnim.h"
#include "game/display/GameButton.h"
#include "game/services/FlowAds.h"
#include "game/services/GameData.h"
#include "game/services/PhoneInterface.h"
#include "game/base/GameConfig.h"
#include "game/ui/ArtBands.h"
#include "game/ui/GameControl.h"
#include "game/ui/TemplateKit.h"
#include "game/ui/windows/Popup.h"

namespace game {

void MenuPage::OnInit(GameControl* game, int pageIndex, engine::Params /*Para*/) {
  // A second call must do nothing, or each handler would be registered again and one tap on the
  // sound button could toggle it twice, back to where it was.
  if (init) return;
  init = true;
  PAGE_INDEX = pageIndex;
  PageName = "MenuPage";
  Control = game;
  engine::Ref<MenuPage> self(this);
  auto listen = [&](const engine::Ref<GameButton>& button, void (MenuPage::*handler)()) {
    if (!button) return;
    // The listener holds a Ref and tests it at each event instead of trusting a bare this pointer.
    // Buttons that the page lacks are skipped above.
    button->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self, handler](const engine::Event&) {
      if (self) (self.get()->*handler)();
    });
  };
  listen(PlayButton, &MenuPage::PlayHandle);
  listen(RankButton, &MenuPage::RankHandle);
  listen(FaceBookBtn, &MenuPage::FaceBookHandle);
  listen(SoundBtn, &MenuPage::SoundBtnHandle);
  if (Play_Anim) Play_Anim->init(engine::makeParams({{"Type", int64_t{3}}}));
  if (Icon_Anim) Icon_Anim->init(engine::makeParams({{"Type", int64_t{1}}, {"StartDelay", 0.5}}));
  if (Rank_Anim) {
    Rank_Anim->init(engine::makeParams({{"Type", int64_t{4}}, {"StartDelay", 0.2}, {"CenterPaused", 4.0}}));
  }
  OfferPrompt();
  if (Control && Control->FlowAdsObject) Control->FlowAdsObject->ShowFlowAds(240, 50);
}

void MenuPage::onStart() {
  // The setting may have been changed before this page was made, so the cross is set from it here
  // and not only on a press.
  SoundX.setActive(!GameData::sound);
  Adaptation();
}

void MenuPage::Adaptation() {
  AdapteInterface::Adaptation();
  if (PlayButton) Follow(PlayButton.gameObject(), ScreenEdge::Centre, 1, true);
  // The row of small buttons stands on the sea floor at the bottom of a taller screen; on a
  // wider one only the ranking button rises, by half again as much as the play button.
  if (RankButton) Follow(RankButton.gameObject(), ScreenEdge::Bottom, 1.5f, true);
  if (FaceBookBtn) Follow(FaceBookBtn.gameObject(), ScreenEdge::Bottom, 0, true);
  if (SoundBtn) Follow(SoundBtn.gameObject(), ScreenEdge::Bottom, 0, true);
}

void MenuPage::PlayHandle() {
  ButtonSound();
  if (Control) Control->MenuPlayHandle();
}

void MenuPage::RankHandle() {
  ButtonSound();
  GameData::ShowLeaderBoard();
}

void MenuPage::MoreHandle() {
  ButtonSound();
  GameData::ShowMoreGame();
}

void MenuPage::SoundBtnHandle() {
  // The click is requested while the old setting still holds. The flip comes next, so both the
  // cross and SoundSelectHandle see the new value.
  ButtonSound();
  GameData::sound = !GameData::sound;
  SoundX.setActive(!GameData::sound);
  SoundSelectHandle();
}

void MenuPage::onKeyDown(std::string_view key) {
  // The M key counts only after OnInit has run.
  if (key == "M" && init) SoundBtnHandle();
  // The back key closes a prompt as its close button does.
  if (key == "Escape") {
    // With no prompt open the reference is null and the key does nothing here.
    if (Popup* popup = PopupObj.get()) popup->Hide("close");
  }
}

void MenuPage::Dispose() {
  if (PlayButton) PlayButton->removeEventListener(Event::EVENT_MOUSE_UP, gameObject());
  PageInterface::Dispose();
}

void MenuPage::RegisterTemplate(engine::Templates& templates) {
  templates.add("MenuPage", [](engine::GameObject root) {
    auto& page = root.addComponent<MenuPage>();
    ArtBands::Add(addPicture(root, "Background", "menu/background.png", 240, 400));
    engine::GameObject icon = addPicture(root, "Icon", "menu/icon.png", 240, 98, 5);
    page.Icon_Anim = &icon.addComponent<BaseSpriteAnim>();
    addPicture(root, "Title", "menu/title.png", 240, 200, 10);

    // The press area is in world units, 100 design units to one: the play button's 2.1 by 0.72
    // covers 210 by 72.
    struct Area {
      float w, h;
      bool round;
    };
    auto button = [&](const char* name, const char* picture, float x, float y, int feedback, Area area) {
      engine::GameObject o = addPicture(root, name, picture, x, y, 20);
      auto& collider = o.addComponent<engine::Collider2D>();
      collider.shape = area.round ? engine::Collider2D::Shape::Circle : engine::Collider2D::Shape::Box;
      // Both measures are filled in and the shape picks the one that counts. A round button 0.8
      // wide gets a radius of 0.4.
      collider.size = {area.w, area.h};
      collider.radius = area.w / 2;
      auto& b = o.addComponent<GameButton>();
      b.Anim_type = feedback;
      return &b;
    };
    page.PlayButton = button("PlayButton", "menu/play.png", 240, 580, 1, {2.1f, 0.72f, false});
    page.PlayButton->onceClick = true;
    page.PlayButton->ButtonWait = true;
    page.Play_Anim = &page.PlayButton.gameObject().addComponent<BaseSpriteAnim>();
    page.RankButton = button("RankButton", "menu/rank.png", 65, 725, 0, {0.8f, 0.8f, true});
    page.Rank_Anim = &page.RankButton.gameObject().addComponent<BaseSpriteAnim>();
    page.FaceBookBtn = button("FaceBookBtn", "menu/social.png", 240, 725, 0, {0.8f, 0.8f, true});
    page.SoundBtn = button("SoundBtn", "menu/sound_on.png", 415, 725, 0, {0.8f, 0.8f, true});
    // The cross lies over the sound button, so it moves and fades with it.
    page.SoundX = addPicture(page.SoundBtn.gameObject(), "SoundX", "menu/sound_x.png", 240, 400, 21);
  });
}

}  // namespace game
