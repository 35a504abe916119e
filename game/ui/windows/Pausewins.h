#pragma once
#include "game/ui/windows/WindowsBase.h"

namespace game {

// The pause window: resume play or leave for the level-select map.
class Pausewins : public WindowsBase {
 public:
  std::string_view className() const override { return "Pausewins"; }

  engine::Ref<GameButton> Resume;
  engine::Ref<GameButton> Menu;

  void init();
  void WindowsIn() override;
  void ResumeHandle();
  void MenuHandle();
  // The back key: the resume button, once the window is open and its buttons answer.
  void BackKey();
  void WindowsOut(const std::string& Type) override;
  void Dispose() override;
};

}  // namespace game
