#pragma once
#include <vector>

#include "game/display/Sprite.h"

namespace game {

// The part of the band the screen shows that an element keeps its place to.
enum class ScreenEdge { Top, Centre, Bottom };

// Base of every page and window: the two small moves with which they shift elements after the
// screen has been fitted, and the elements that keep to an edge of the screen whatever its shape.
class AdapteInterface : public Sprite {
 public:
  std::string_view className() const override { return "AdapteInterface"; }
  virtual void Adaptation() {}
  // Adds `byNum` to the object's world y.
  static void MoveBy(engine::GameObject Obj, float byNum);
  // Adds `byNum` to the object's y relative to its parent.
  static void MoveLocalBy(engine::GameObject Obj, float byNum);

  // Moves `Obj` from its place in the design area to its place at `edge` of the band the screen
  // shows (ScreenAdaptation::EdgeShift), and again whenever the screen changes shape.
  // `widerMoves`, where given, is how many clip_heights it rises on a wider screen instead.
  void Follow(engine::GameObject Obj, ScreenEdge edge, bool local = false);
  void Follow(engine::GameObject Obj, ScreenEdge edge, float widerMoves, bool local = false);
  // The screen has changed shape: what follows an edge moves to its new place.
  virtual void Refit();

 private:
  struct Followed {
    engine::GameObject obj;
    ScreenEdge edge;
    float widerMoves;
    bool local;
    float applied;  // world units moved so far
  };
  void Place(Followed& f);
  std::vector<Followed> followed_;
};

}  // namespace game
