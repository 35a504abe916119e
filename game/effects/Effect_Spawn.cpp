/*
 * Builds the helper objects effects share, a timer or a spark, from a named template, and copes
 * with a template that lacks the expected component: the timer is replaced by a bare one, the
 * spark is dropped.
 */
#include "game/effects/Effect_Spawn.h"

#include "engine/core/scene.h"
#include "game/display/IntervalTimer.h"
#include "game/effects/Effect_starDis.h"

namespace game {

engine::Ref<IntervalTimer> MakeTimer(engine::GameObject owner, const std::string& link) {
  engine::Scene& scene = *owner.scene();
  engine::GameObject made = link.empty() ? engine::GameObject() : scene.instantiate(link, owner);
  IntervalTimer* timer = made ? made.getComponentInChildren<IntervalTimer>() : nullptr;
  if (!timer) {
    made.destroy();
    // The caller therefore gets a timer even with an empty link.
    made = scene.createObject("", owner);
    timer = &made.addComponent<IntervalTimer>();
  }
  made.setName("Timer_" + std::to_string(IntervalTimer::ID));
  return timer;
}

void SpawnSpark(engine::Scene& scene, engine::GameObject parent, const std::string& link, float x, float y,
                const engine::Params& para) {
  engine::GameObject spark = scene.instantiate(link, parent);
  Effect_starDis* star = spark.getComponent<Effect_starDis>();
  if (!star) {
    spark.destroy();
    return;
  }
  // Placed first, so init already finds the spark at its starting point.
  spark.setPosition({x, y, 0});
  star->init(para);
}

}  // namespace game
