/*
 * Each update compares the screen with the one last fitted. When they differ it fits the camera
 * first and then refits every AdapteInterface found in the scene.
 */
#include "game/ui/ScreenWatch.h"

#include <vector>

#include "engine/core/scene.h"
#include "game/ui/ScreenAdaptation.h"

namespace game {

void ScreenWatch::onUpdate() {
  ScreenAdaptation* adaptation = gameObject().getComponent<ScreenAdaptation>();
  // Before start-up has fitted the screen there is nothing to redo.
  if (!adaptation || !adaptation->Adapted() || adaptation->FitsScreen()) return;
  adaptation->Adaptation();
  RefitScreen(scene());
}

void RefitScreen(engine::Scene& scene) {
  // Gathered first, so that a Refit which adds or removes objects cannot disturb the walk.
  std::vector<AdapteInterface*> found;
  scene.forEachObject([&](engine::GameObject o, int) {
    for (AdapteInterface* a : o.getComponents<AdapteInterface>()) found.push_back(a);
  });
  for (AdapteInterface* a : found) a->Refit();
}

}  // namespace game
