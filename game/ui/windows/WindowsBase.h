#pragma once
#include <string>
#include <vector>

#include "game/display/GameButton.h"
#include "game/ui/AdapteInterface.h"
#include "game/base/GameConfig.h"
#include "game/ui/PageInterface.h"

namespace game {

// Base of every modal window: a number from the shared pool, one of three ways in and out, and
// the calls "WindowsIn" and "WindowsOut" by name once an animation has finished.
class WindowsBase : public AdapteInterface {
 public:
  std::string_view className() const override { return "WindowsBase"; }

  static constexpr int kPoolSize = 20;
  // Free numbers, drawn at random and returned to the end; numbers of the open windows.
  static std::vector<int> Ids;
  static std::vector<int> WinsPool;

  engine::Ref<PageInterface> Game;  // the owning page, set before init
  int IOType = 1;                   // 1 scale, 2 from the right, 3 from below
  int Id = 0;
  // Set by the template: the dimmed layer behind the window. It stays still while the window
  // moves, fades in and out with it and goes with it.
  engine::GameObject Backdrop;
  int DigitsOrder = 0;  // drawing order of the digits its number displays make

  void init();
  virtual void WindowsIn() {}
  void Hide(const std::string& Type = std::string());
  virtual void WindowsOut(const std::string& /*Type*/) {}
  void Dispose() override;
  void Refit() override;

  static int GetWinNum() { return static_cast<int>(WinsPool.size()); }
  static bool Contain(int w_id);
  static void ResetStatics();

  // Plays the button sound through the owning page's controller.
  void ButtonSound() const;
  // A close button's press: the button sound, then the way out with `button` as its reason.
  void CloseWith(const std::string& button);
  // The "more games" button's press: the button sound, then the companion's page of games.
  void MoreGames() const;
  // Hands the reason a window closed to the owning page's `handler` ("ButtonName").
  void ReportClose(std::string_view handler, const std::string& Type) const;
  // Sets a button object's press area on or off.
  static void SetTouch(engine::GameObject button, bool on);

  // Layer of every window picture; prompts draw above the result and pause windows.
  static constexpr const char* kLayer = "testwin";
  // Puts every picture under `root` on the window layer at `order` (number displays make their
  // digits at run time).
  static void PutOnLayer(engine::GameObject root, int order);

  void onDestroy() override;
  bool Answer(std::string_view name, const engine::Params& params) override;

 protected:
  // The count-up table of a result display: the step for `target`, an optional wait and the
  // "showInfoComplete" call on `callbackTarget` once the count is done.
  static engine::Params CountUpTo(int target, double delay, engine::GameObject callbackTarget);
  // The floating promotion of the owning page's controller.
  void ShowFlowAds(float xx, float yy) const;
  void HideFlowAds() const;

  // Calls `handler` on this window when `button` is released, for as long as the window lives.
  template <class W>
  void ListenRelease(const engine::Ref<GameButton>& button, void (W::*handler)()) {
    if (!button) return;
    engine::Ref<W> self(static_cast<W*>(this));
    button->addEventListener(Event::EVENT_MOUSE_UP, gameObject(), [self, handler](const engine::Event&) {
      if (W* w = self.get()) (w->*handler)();
    });
  }

 private:
  // Sizes the dim layer to reach past every edge of the screen.
  static void CoverScreen(engine::GameObject backdrop);
  void ReleaseNumber();
  void LogPool(const char* what) const;
  bool numbered_ = false;  // holds an entry in WinsPool
  bool pooled_ = false;    // its number came from Ids
  bool closing_ = false;
};

}  // namespace game
