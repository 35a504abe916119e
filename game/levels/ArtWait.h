#pragma once
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

// The loading overlay over a page whose next page's pictures are still on their way (a page in
// a browser streams them behind the title menu): the spinner turns, the bar fills with the
// bytes that have come, a dim layer takes every press, and once everything is there the
// overlay calls `Then` on its target and goes.
class ArtWait : public Sprite {
 public:
  std::string_view className() const override { return "ArtWait"; }

  static constexpr const char* Template = "ArtWait";
  static constexpr const char* FillPicture = "game/loading_fill.png";

  engine::GameObject Load_mc;
  engine::GameObject Fill;
  int angle = 0;
  int rotate_rate = 12;
  std::vector<std::string> Names;
  engine::GameObject Target;
  std::string Then;
  // The part of the bytes shown by the bar, 0 to 1.
  double fraction = 0;

  // Waits for the resources `names` (a name ending in "/" stands for a folder).
  void Wait(std::vector<std::string> names, engine::GameObject target, std::string then);
  void WaitStep();
  void Dispose() override;
  bool Answer(std::string_view name, const engine::Params& params) override;

  // The template: the overlay's look with its bar, over a dim layer.
  static void RegisterTemplate(engine::Templates& templates);

 private:
  void showFraction(double value);
};

}  // namespace game
