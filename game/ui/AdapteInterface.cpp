/*
 * Shifts objects vertically and keeps a list of those that hold to an edge of the screen. Follow
 * adds an object and places it at once; Refit places the live entries again. Each entry remembers
 * the shift it has already had, so only the difference is added and other moves of the object
 * survive.
 */
#include "game/ui/AdapteInterface.h"

#include <algorithm>

#include "game/ui/ScreenAdaptation.h"

namespace game {

void AdapteInterface::MoveBy(engine::GameObject Obj, float byNum) {
  engine::Vec3 p = Obj.position();
  p.y += byNum;
  Obj.setPosition(p);
}

void AdapteInterface::MoveLocalBy(engine::GameObject Obj, float byNum) {
  engine::Vec3 p = Obj.localPosition();
  p.y += byNum;
  Obj.setLocalPosition(p);
}

namespace {
// What an edge rises by on a wider screen when the layout gives no count of its own.
float widerMovesOf(ScreenEdge edge) {
  switch (edge) {
    case ScreenEdge::Top: return 0;
    case ScreenEdge::Centre: return 1;
    case ScreenEdge::Bottom: return 2;
  }
  return 1;
}
}  // namespace

void AdapteInterface::Follow(engine::GameObject Obj, ScreenEdge edge, bool local) {
  Follow(Obj, edge, widerMovesOf(edge), local);
}

void AdapteInterface::Follow(engine::GameObject Obj, ScreenEdge edge, float widerMoves, bool local) {
  if (!Obj) return;
  std::erase_if(followed_, [](const Followed& f) { return !f.obj; });
  followed_.push_back({Obj, edge, widerMoves, local, 0});
  Place(followed_.back());
}

void AdapteInterface::Place(Followed& f) {
  const float shift = ScreenAdaptation::EdgeShift(f.edge, f.widerMoves);
  if (f.local) {
    // With 0.5 applied and a new shift of 0.8 the object moves by 0.3; a repeat with the same
    // shift moves it by 0.
    MoveLocalBy(f.obj, shift - f.applied);
  } else {
    MoveBy(f.obj, shift - f.applied);
  }
  f.applied = shift;
}

void AdapteInterface::Refit() {
  std::erase_if(followed_, [](const Followed& f) { return !f.obj; });
  for (Followed& f : followed_) Place(f);
}

}  // namespace game
