// Destruction from every hook at once, for the sanitizer build to watch: components destroy,
// spawn, reparent, tween, sequence, message and dispatch among objects that may be dying.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/events.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"
#include "engine_test_support.h"

namespace engine::test {
namespace {

struct World {
  explicit World(uint32_t seed) : rng(seed) {}
  Random rng;
  std::vector<GameObject> all;  // every object ever made, live or not
  EventDispatcher* hub = nullptr;
  int spawnBudget = 0;  // per frame, so the population stays small
  GameObject any() { return all[static_cast<size_t>(rng.range(0, static_cast<int>(all.size())))]; }
  bool chance(int percent) { return rng.range(0, 100) < percent; }
};

class Chaos : public Component {
 public:
  explicit Chaos(World* w) : w_(w) {}
  std::string_view className() const override { return "Chaos"; }
  bool Answer(std::string_view name, const Params&) override {
    if (name != "Poke") return false;
    if (w_->chance(20)) w_->any().destroy();
    return true;
  }
  void onUpdate() override {
    World& w = *w_;
    if (w.chance(10)) gameObject().destroy();
    if (w.chance(15)) w.any().destroy();
    if (w.chance(20)) spawn(w.any());
    if (w.chance(10)) w.any().setParent(w.chance(30) ? GameObject() : w.any());
    if (w.chance(10)) w.any().setActive(w.chance(50));
    if (w.chance(20)) {
      scene().tweens().moveTo(w.any(), {1, 2, 0},
                              {.time = 0.05f, .onComplete = TweenCall{"Poke", w.any(), nullptr}});
    }
    if (w.chance(20)) {
      GameObject victim = w.any();
      startSequence("Later").wait(0.03).then([victim] { victim.destroy(); }).then([this] {
        SendMessage(gameObject(), "Poke");
      });
    }
    if (w.chance(20)) SendMessage(w.any(), "Poke");
    if (w.hub && w.chance(20)) {
      w.hub->addEventListener("Boom", w.any(), [&w](const Event&) {
        if (w.chance(30)) w.any().destroy();
      });
    }
    if (w.hub && w.chance(10)) w.hub->dispatchEvent("Boom");
  }
  void onDestroy() override {
    World& w = *w_;
    if (w.chance(30)) spawn(w.any());
    if (w.chance(30)) w.any().destroy();
    if (w.chance(30)) SendMessage(w.any(), "Poke");
  }
  void spawn(GameObject parent) {
    if (w_->spawnBudget-- <= 0) return;
    GameObject o = scene().createObject("spawn", parent);
    w_->all.push_back(o);
    o.addComponent<Chaos>(w_);
  }

 private:
  World* w_;
};

TEST(Destruction, HooksThatDestroyAndSpawnLeaveNoDanglingState) {
  for (uint32_t seed : {2024u, 7u, 99u, 31337u}) {
    SCOPED_TRACE(seed);
    World w(seed);
    {
      Scene scene;  // its end runs every remaining onDestroy, which spawn and destroy too
      GameObject hubObj = scene.createObject("hub");
      w.hub = &hubObj.addComponent<EventDispatcher>();
      w.all.push_back(hubObj);
      for (int i = 0; i < 30; ++i) {
        GameObject o =
            scene.createObject("seed", w.all.size() > 1 && w.chance(50) ? w.any() : GameObject());
        w.all.push_back(o);
        o.addComponent<Chaos>(&w);
      }
      for (int frame = 0; frame < 120; ++frame) {
        w.spawnBudget = 12;
        scene.step();
        if (!hubObj) w.hub = nullptr;
        // Every live object is reachable from a root; every dead one reads as none.
        size_t reachable = 0;
        scene.forEachObject([&](GameObject o, int) {
          ++reachable;
          EXPECT_TRUE(o.alive());
        });
        size_t live = 0;
        for (const GameObject& o : w.all) {
          if (o.alive()) {
            ++live;
            const std::vector<GameObject> siblings = o.parent().children();
            if (o.parent()) {
              EXPECT_NE(std::find(siblings.begin(), siblings.end(), o), siblings.end());
            }
          } else {
            EXPECT_TRUE(o.components().empty());
            EXPECT_EQ(o.childCount(), 0u);
          }
        }
        ASSERT_EQ(reachable, live) << "frame " << frame;
        // Keep the population going.
        if (live < 10) {
          GameObject o = scene.createObject("refill");
          w.all.push_back(o);
          o.addComponent<Chaos>(&w);
        }
      }
      EXPECT_GT(w.all.size(), 60u);  // the storm did spawn
    }
  }
}

}  // namespace
}  // namespace engine::test
