#pragma once
#include "engine/core/component.h"

namespace game {

// Beside the screen adaptation on the camera: when the screen changes shape (a window resized
// or put full screen, a phone turned, its safe area changed) the adaptation runs again and
// every page and window moves its edge elements to the new edges.
class ScreenWatch : public engine::Component {
 public:
  std::string_view className() const override { return "ScreenWatch"; }
  void onUpdate() override;
};

// Every page, window and art band in the scene fits itself to the screen as now adapted.
void RefitScreen(engine::Scene& scene);

}  // namespace game
