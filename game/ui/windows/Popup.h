#pragma once
#include <string>
#include <vector>

#include "game/ui/windows/WindowsBase.h"

namespace game {

class winPart;

// One part of a Popup: 0 title, 1 message, 2 centre button, 3 bottom button, 4 web picture.
struct poppara {
  int type = 0;
  int title_id = 0;
  std::string ButtonName;
};

// A window stacked at run time from parts, top to bottom, centred on the screen; the pressed
// button's name goes to the page's "PopUpCloseHandle".
class Popup : public WindowsBase {
 public:
  std::string_view className() const override { return "Popup"; }

  std::string wintop_link;
  std::string wintopMess_link;
  std::string wincenterbutton_link;
  std::string winButtomButton_link;
  std::string winImageload_link;
  int init_y = 0;
  std::vector<engine::Ref<winPart>> ObjAry;
  // Set by the template: the frame's top, stretched middle and bottom, fitted around the stack.
  engine::GameObject FrameTop;
  engine::GameObject FrameMiddle;
  engine::GameObject FrameBottom;

  void init(const std::vector<poppara>& popAry);
  void DoButtonHandle(const std::string& Name);
  void WindowsOut(const std::string& Type) override;
  void Dispose() override;

 private:
  void FitFrame(float top);
};

}  // namespace game
