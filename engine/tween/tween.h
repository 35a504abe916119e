#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

class Scene;

// Curve: (start, end, progress 0..1) -> value.
using EaseFn = float (*)(float start, float end, float t);
// The engine's default curve, ease-out exponential: start + (end - start) * (1 - 2^(-10 t)).
float easeOutExponential(float start, float end, float t);

// An operation called by name when a tween starts or completes; the tweened object when
// `target` is none.
struct TweenCall {
  std::string name;
  GameObject target;
  Params params;
};

struct TweenOptions {
  float time = 1;
  float delay = 0;
  EaseFn ease = nullptr;  // none: ease-out exponential
  std::optional<TweenCall> onStart{};
  std::optional<TweenCall> onComplete{};
};

enum class Space { World, Local };
enum Axis : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisAll = 7 };

// Runs tweens in step 4 of the frame. Each tween holds a weak handle to its object and ends
// quietly, calling nothing, once the object is gone. Start values are read when the delay ends.
class TweenSystem {
 public:
  void moveTo(GameObject obj, Vec3 to, TweenOptions o = {}, Space space = Space::World,
              uint8_t axes = AxisAll);
  void scaleTo(GameObject obj, Vec3 to, TweenOptions o = {});
  // Jumps to `from` and grows or shrinks back to the scale the object had.
  void scaleFrom(GameObject obj, Vec3 from, TweenOptions o = {});
  // Fades the first material of every renderer in the subtree.
  void fadeTo(GameObject obj, float alpha, TweenOptions o = {});
  // Random offsets within +-amount that die away over the time; ends where it began.
  void shakeScale(GameObject obj, Vec3 amount, TweenOptions o = {});
  void shakePosition(GameObject obj, Vec3 amount, TweenOptions o = {});
  // Along the points at `speed` world units a second (the time follows from the length).
  void movePath(GameObject obj, std::vector<Vec3> points, float speed, TweenOptions o = {},
                Space space = Space::World);

  void stop(GameObject obj);
  int count(GameObject obj) const;
  size_t size() const { return tweens_.size(); }
  void step(Scene& scene);

 private:
  enum class Kind { Move, Scale, Fade, ShakeScale, ShakePosition, Path };
  struct Tween {
    Kind kind = Kind::Move;
    GameObject obj;
    TweenOptions opt;
    Space space = Space::World;
    uint8_t axes = AxisAll;
    Vec3 from, to;
    std::vector<Vec3> path;
    float pathLength = 0;
    float speed = 0;
    double created = -1;
    bool started = false;
    bool stopped = false;
  };
  static Tween make(Kind kind, GameObject obj, TweenOptions o);
  void add(Scene* scene, Tween t);
  void begin(Tween& t);
  void apply(Tween& t, float progress, bool final);
  std::vector<std::unique_ptr<Tween>> tweens_;
  Random shakeRandom_{12345};  // apart from the game's generator, so shakes never change play
};

}  // namespace engine
