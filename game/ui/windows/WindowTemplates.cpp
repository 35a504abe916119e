/*
 * Registers the recipes from which the pause, result and prompt windows are built. Small helpers
 * make the shared pieces, such as backdrop, panel, buttons and number displays, and each recipe
 * places them and stores them in the window's fields. Those fields must be filled before the
 * window's init, which uses the buttons without checking them. The popup differs: its recipe makes
 * only an empty frame, and its parts are recipes of their own, found by name at run time.
 */
#include "game/ui/windows/WindowTemplates.h"

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/render/pictures.h"
#include "game/display/GameButton.h"
#include "game/display/GameScoreScript.h"
#include "game/ui/TemplateKit.h"
#include "game/ui/windows/GameOver.h"
#include "game/ui/windows/LevelCompleted.h"
#include "game/ui/windows/Pausewins.h"
#include "game/ui/windows/Popup.h"
#include "game/ui/windows/PopupParts.h"

namespace game {

namespace {

// Drawing order on the window layer: a prompt lies over a result window and dims it too.
enum Order {
  // Higher values are drawn later. Everything of a result window ends at -165, below the popup's
  // backdrop at -60, which is how a prompt comes to cover and dim it. A new result-window piece
  // has to stay under -60.
  kBackdrop = -200,
  kPanel = -190,
  kField = -185,
  kLabel = -180,
  kContent = -175,
  kTitle = -170,
  kStar = -165,
  kPopupBackdrop = -60,
  kPopupFrame = -50,
  kPopupButton = -40,
  kPopupPicture = -30,
};

// Like addPicture, but on the window layer; the Order values are meant for that layer.
engine::GameObject picture(engine::GameObject parent, const std::string& name, const std::string& file, float x,
                           float y, int order) {
  engine::GameObject obj = addPicture(parent, name, file, x, y, order);
  obj.getComponent<engine::Renderer>()->sortingLayer = WindowsBase::kLayer;
  return obj;
}

// The dim layer over the whole screen (sized when the window opens); it takes every press so
// that nothing reaches the board behind the window.
engine::GameObject backdrop(engine::GameObject root, int order) {
  engine::GameObject dim = picture(root, "Backdrop", "windows/dim.png", 240, 400, order);
  // By this scale the press area of 0.08 comes to 12.8 by 19.2 world units, against a design area
  // of 4.8 by 8.
  dim.setLocalScale({160, 240, 1});
  dim.addComponent<engine::Collider2D>().size = {0.08f, 0.08f};
  return dim;
}

// addPillButton leaves its picture at order 20, which on the window layer would lie above a
// prompt, so both layer and order are set anew here.
engine::Ref<GameButton> button(engine::GameObject root, const std::string& name, const std::string& file, float y,
                               float x = 240) {
  GameButton& b = addPillButton(root, name, file, x, y);
  auto* r = b.gameObject().getComponent<engine::Renderer>();
  r->sortingLayer = WindowsBase::kLayer;
  r->orderInLayer = kContent;
  // One press closes the window; the lock keeps a second one from reaching the page.
  b.onceClick = true;
  return &b;
}

// Makes no pictures itself, only the component and its settings. The digits come at run time, and
// the window's init then puts them on the right layer.
engine::Ref<GameScoreScript> display(engine::GameObject root, const std::string& name, const std::string& style,
                                     float y, float width, float sale) {
  engine::GameObject obj = addObject(root, name, 240, y);
  auto& num = obj.addComponent<GameScoreScript>();
  num.num = "Num";
  num.Effect_Link = "ChangeTweenNum";
  num.Name = style;
  num.wei = 7;
  num.align = "center";
  num.numWidth = width;
  num.Sale = sale;
  return &num;
}

// The buttons sink when pressed, in world y; a window that moves in y while it closes would
// leave a pressed button behind, so these windows scale or slide sideways.
template <class W>
W& window(engine::GameObject root, int ioType, const std::string& title) {
  // The backdrop is stored in the window, while the panel and title are plain children that
  // nothing refers to later.
  auto& w = root.addComponent<W>();
  w.IOType = ioType;
  // Digits are placed at this order by the window's init, which lifts them above the number fields
  // at kField.
  w.DigitsOrder = kContent;
  w.Backdrop = backdrop(root, kBackdrop);
  picture(root, "Panel", "windows/panel.png", 240, 410, kPanel);
  picture(root, "Title", title, 240, 200, kTitle);
  return w;
}

// Gives the file names in index order, so a part's title_id picks directly: "popup_title" with 3
// yields windows/popup_title_0.png to windows/popup_title_2.png.
std::vector<std::string> pictures(const std::string& stem, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back("windows/" + stem + "_" + std::to_string(i) + ".png");
  return out;
}

// Serves both button parts, which differ here only in face picture and height. B must have
// wincenterbutton's title and ButtonBG fields.
template <class B>
void buttonPart(engine::GameObject root, const std::string& face) {
  auto& part = root.addComponent<B>();
  part.order = kPopupPicture;
  part.title = pictures("popup_label", 4);
  // The face lies centred in the part's slot, the column's middle being 1.1 to the right.
  engine::GameObject bg = root.scene()->createObject("ButtonBG", root);
  // Height is in design units, so dividing by 200 gives half the slot in world units: 35 puts the
  // face 0.175 below the part's origin, 40 puts it 0.2 below.
  bg.setLocalPosition({1.1f, -static_cast<float>(part.height) / 200.0f, 0});
  auto& r = bg.addComponent<engine::Renderer>();
  r.sprite = engine::pictureFrame(face);
  r.sortingLayer = WindowsBase::kLayer;
  r.orderInLayer = kPopupButton;
  // Smaller than the picture, so presses on its outer margin do not count: a face of 200 by 60
  // pixels takes presses over 1.8 by 0.45 units.
  bg.addComponent<engine::Collider2D>().size = {static_cast<float>(r.sprite.w) / 100.0f * 0.9f,
                                                static_cast<float>(r.sprite.h) / 100.0f * 0.75f};
  auto& b = bg.addComponent<GameButton>();
  b.Anim_type = 0;
  b.PressAlpha = 0.7f;
  part.ButtonBG = &b;
}

}  // namespace

// Only stores the recipes; each function runs when its template is made, on the root object it is
// given. The names are looked up as strings, so renaming one means changing whoever asks for it,
// such as PageInterface's PopUp_link.
void RegisterWindowTemplates(engine::Templates& templates) {
  templates.add("PauseWin", [](engine::GameObject root) {
    auto& w = window<Pausewins>(root, 1, "windows/title_pause.png");
    w.Resume = button(root, "Resume", "windows/button_resume.png", 336);
    w.Menu = button(root, "Menu", "windows/button_menu.png", 440);
    picture(root, "Balls", "windows/ball_row.png", 240, 548, kLabel);
  });
  templates.add("CompleteWin", [](engine::GameObject root) {
    auto& w = window<LevelCompleted>(root, 1, "windows/title_complete.png");
    // The list order is the order in which the stars pop in, left to right. Design y grows
    // downwards, so the middle star at 262 stands above its neighbours at 276.
    w.Stars = {picture(root, "Star1", "windows/star_small.png", 168, 276, kStar),
               picture(root, "Star2", "windows/star_big.png", 240, 262, kStar),
               picture(root, "Star3", "windows/star_small.png", 312, 276, kStar)};
    picture(root, "ScoreLabel", "windows/label_score.png", 240, 326, kLabel);
    picture(root, "ScoreField", "windows/field.png", 240, 374, kField);
    // Shares its y of 374 with the field picture, so the digits sit on it; move the two together.
    // The best score below is paired in the same way at 468.
    w.levelscore = display(root, "levelscore", "WinNum", 374, 0.4f, 0.7f);
    picture(root, "BestLabel", "windows/label_best.png", 240, 428, kLabel);
    picture(root, "BestField", "windows/field_small.png", 240, 468, kField);
    w.levelbest = display(root, "levelbest", "LevelScore", 468, 0.28f, 0.85f);
    // Clear of the frame at the foot of the panel.
    w.Next = button(root, "Next", "windows/button_next.png", 552);
  });
  templates.add("OverWin", [](engine::GameObject root) {
    auto& w = window<GameOver>(root, 2, "windows/title_over.png");
    picture(root, "Sunk", "windows/sunk.png", 240, 292, kLabel);
    picture(root, "ScoreLabel", "windows/label_highscore.png", 240, 372, kLabel);
    picture(root, "ScoreField", "windows/field.png", 240, 422, kField);
    w.ScoreNum = display(root, "ScoreNum", "WinNum", 422, 0.4f, 0.7f);
    // Play again on the left, the way back to the map on the right, both inside the inner frame.
    w.Retry = button(root, "Retry", "windows/button_retry.png", 548, 160);
    // 160 and 320 lie 80 to either side of the middle at 240.
    w.Back = button(root, "Back", "windows/button_back.png", 548, 320);
  });

  templates.add("PopUp", [](engine::GameObject root) {
    // Built without the window helper, because a popup has no fixed panel or title; these come
    // from the parts stacked at run time.
    auto& w = root.addComponent<Popup>();
    w.IOType = 1;
    // Each link must match the name of a part template registered below.
    w.wintop_link = "wintop";
    w.wintopMess_link = "wintopMess";
    w.wincenterbutton_link = "wincenterbutton";
    w.winButtomButton_link = "winButtomButton";
    w.winImageload_link = "winImageload";
    w.Backdrop = backdrop(root, kPopupBackdrop);
    // All three frame pieces start at the screen's centre and are fitted around the stack later.
    // The middle is one order lower, so its ends stay hidden under the top and bottom pieces where
    // they overlap.
    w.FrameTop = picture(root, "FrameTop", "windows/popup_top.png", 240, 400, kPopupFrame);
    w.FrameMiddle = picture(root, "FrameMiddle", "windows/popup_middle.png", 240, 400, kPopupFrame - 1);
    w.FrameBottom = picture(root, "FrameBottom", "windows/popup_bottom.png", 240, 400, kPopupFrame);
  });
  templates.add("wintop", [](engine::GameObject root) {
    auto& part = root.addComponent<wintop>();
    part.order = kPopupPicture;
    part.title = pictures("popup_title", 3);
  });
  templates.add("wintopMess", [](engine::GameObject root) {
    auto& part = root.addComponent<wintopMess>();
    part.order = kPopupPicture;
    // Two pictures, so a message's title_id can be 0 or 1.
    part.message = pictures("popup_message", 2);
  });
  templates.add("wincenterbutton",
                [](engine::GameObject root) { buttonPart<wincenterbutton>(root, "windows/popup_button.png"); });
  templates.add("winButtomButton",
                [](engine::GameObject root) { buttonPart<winButtomButton>(root, "windows/popup_button_bottom.png"); });
  templates.add("winImageload", [](engine::GameObject root) {
    auto& part = root.addComponent<winImageload>();
    part.UHttp_link = "UHttp";
    part.Images = root.scene()->createObject("Images", root);
    // The holder sits in the middle of the part's slot: 1.1 across the column, and 0.4 down, which
    // is half of the part's height of 80 design units.
    part.Images.setLocalPosition({1.1f, -0.4f, 0});
  });
}

}  // namespace game
