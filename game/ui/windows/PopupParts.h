#pragma once
#include <string>
#include <vector>

#include "game/display/GameButton.h"
#include "game/display/Sprite.h"

namespace game {

class Popup;
class UHttp;

// One piece of a Popup's stack; `height` is the room it takes, in design units. Its pictures
// are placed in world units from the part's own position, the column's left edge.
class winPart : public BaseSprite {
 public:
  std::string_view className() const override { return "winPart"; }
  int height = 0;
  int order = 0;  // drawing order of the pictures it makes
  virtual void init(const engine::Params& para) = 0;

 protected:
  // Picture `index` of `set` as a child, at the part's position moved by (dx, dy) world units.
  engine::GameObject MakePicture(const std::vector<std::string>& set, int64_t index, float dx, float dy);
};

// A title: picture "title_id" of `title`.
class wintop : public winPart {
 public:
  std::string_view className() const override { return "wintop"; }
  wintop() { height = 42; }
  std::vector<std::string> title;
  void init(const engine::Params& para) override;
};

// A message: picture "title_id" of `message`.
class wintopMess : public winPart {
 public:
  std::string_view className() const override { return "wintopMess"; }
  wintopMess() { height = 40; }
  std::vector<std::string> message;
  void init(const engine::Params& para) override;
};

// A button with label "title_id" of `title`; its release closes the popup with `ButtonName`.
class wincenterbutton : public winPart {
 public:
  std::string_view className() const override { return "wincenterbutton"; }
  wincenterbutton() { height = 35; }
  std::vector<std::string> title;
  engine::Ref<GameButton> ButtonBG;
  std::string ButtonName;
  engine::Ref<Popup> Popup_Root;
  void init(const engine::Params& para) override;
  void ButtonHandle();
  void Dispose() override;
};

// The same at the bottom of the stack.
class winButtomButton : public wincenterbutton {
 public:
  std::string_view className() const override { return "winButtomButton"; }
  winButtomButton() { height = 40; }
};

// The icon of a recommended application, from the cache or else the image host's icon folder.
// Until it has loaded, and for good when it cannot be had, the part stays empty.
class winImageload : public winPart {
 public:
  std::string_view className() const override { return "winImageload"; }
  winImageload() { height = 80; }
  std::string UHttp_link;
  engine::Ref<UHttp> Http;
  engine::GameObject Images;
  void init(const engine::Params& para) override;
  void loadCompletedHandle();
  void loadErrorHandle() {}
  void Dispose() override;
};

}  // namespace game
