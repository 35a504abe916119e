#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;
class Level;
class Ball;

// A shooter: holds one ball, turns to aim and fires it. Its design x, y and rotation are the
// shooter's place and aim (rotation 0 points up, growing clockwise).
class Connon : public BaseSprite {
 public:
  std::string_view className() const override { return "Connon"; }

  engine::Ref<MainPage> rootMovie;
  int32_t cannonIndex = 0;
  bool Out = false;
  bool _active = false;
  float min_x = 0;
  float max_x = 0;
  float min_y = 0;
  float max_y = 0;
  engine::Ref<Ball> ball;
  float angle = 0;
  // Template of the indicator; a missing template is built from the ring picture.
  std::string ActiveIndex_link = "ActiveCannonIndex";
  engine::GameObject ActiveIndexObj;

  void init(engine::Ref<MainPage> rootMovie, float p_x, float p_y, float ro);
  bool Active() const { return _active; }
  void Active(bool value);
  // Strictly inside the touch box.
  bool hitTest(float xx, float yy) const;
  void Dispose() override;

  static constexpr const char* ShooterPicture = "game/shooter.png";
  static constexpr const char* ActivePicture = "game/shooter_active.png";
  // The object a shooter template builds: the component on `root` and the shooter picture.
  static Connon& Build(engine::GameObject root);
  // Templates "Connon" and "ActiveCannonIndex".
  static void RegisterTemplates(engine::Templates& templates);
};

// The page's shooter factory: a shooter from the page's `Connon_link` template (built in place
// when the template is missing) in the shooter layer, then `init`.
engine::Ref<Connon> AddConnon(MainPage& page, float p_x, float p_y, float ro);

// The level's shooter operations. They take the level first so that `Level` can forward its
// members of the same names to them.
engine::Ref<Connon> AddCannon(Level& level, float p_x, float p_y, float ro);
void SwitchToCannon(Level& level, int32_t cannonIndex);
void AddBallToCannon(Level& level, Connon& cannon, int32_t ballColor);
void CheckCannonColors(Level& level);
// Distance of the two sprites' design positions at most `ballSize`; a hit on a Ball sounds.
bool MyHitTest(Level& level, const BaseSprite& shape1, const BaseSprite& shape2);
// Step 1 of the level's tick: every shooter in number order, its shot's exit test, refill,
// coin and chain hits and flight.
void CannonsEnterFrame(Level& level);

// The page's pointer handlers: aiming, switching and firing at the pointer's design position.
void MouseDownHandle(MainPage& page);
void MouseDragHandle(MainPage& page);
void MouseUpHandle(MainPage& page);
// The pointer in design space, through the main camera.
engine::Vec2 PointerDesignPosition(const MainPage& page);

}  // namespace game
