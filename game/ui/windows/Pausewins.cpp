/*
 * Keeps the pause window's two buttons locked from init until WindowsIn, then closes with the name
 * of the choice. The back key takes the same path as the resume button.
 */
#include "game/ui/windows/Pausewins.h"

#include "engine/render/components.h"

namespace game {

void Pausewins::init() {
  SetTouch(Resume.gameObject(), false);
  SetTouch(Menu.gameObject(), false);
  WindowsBase::init();
}

void Pausewins::WindowsIn() {
  ShowFlowAds(240, 150);
  ListenRelease(Resume, &Pausewins::ResumeHandle);
  ListenRelease(Menu, &Pausewins::MenuHandle);
  SetTouch(Resume.gameObject(), true);
  SetTouch(Menu.gameObject(), true);
}

void Pausewins::ResumeHandle() { CloseWith("Resume"); }

void Pausewins::MenuHandle() { CloseWith("Menu"); }

void Pausewins::BackKey() {
  // The resume button's collider tells whether the window is open for input; no separate flag is
  // kept.
  const auto* live = Resume ? Resume.gameObject().getComponent<engine::Collider2D>() : nullptr;
  if (!live || !live->enabled()) return;
  // Both buttons are locked before closing, so no press can follow the key.
  SetTouch(Resume.gameObject(), false);
  SetTouch(Menu.gameObject(), false);
  ResumeHandle();
}

void Pausewins::WindowsOut(const std::string& Type) { ReportClose("PauseWinCloseHandle", Type); }

void Pausewins::Dispose() {
  HideFlowAds();
  WindowsBase::Dispose();
}

}  // namespace game
