#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/display/Sprite.h"

namespace game {

class MainPage;
class PowerBall;

// One ball: in a chain, in a shooter or in flight. Its colour is shown by a child picture.
class Ball : public BaseSprite {
 public:
  std::string_view className() const override { return "Ball"; }

  std::vector<std::string> Balls_link = DefaultBallPictures();  // one picture per colour
  engine::GameObject bg;                                          // current colour visual
  engine::Ref<MainPage> rootMovie;
  float waypoint = -1;
  float speed = 0;
  int32_t _ballColor = -1;
  int32_t maxBalls = 8;
  bool closeToFront = false;
  engine::Ref<PowerBall> powerUp;
  bool snapMe = false;
  std::string pointsDisplay;
  int32_t comboNum = 0;
  int32_t newPoints = -1;
  int32_t ballLineIndex = 0;
  int32_t _currentframe = 1;
  int32_t enter_time = 0;

  int32_t ballColor() const { return _ballColor; }
  void ballColor(int32_t value);

  void init(float xx, float yy, engine::Ref<MainPage> rootMovie);
  void gotoAndStop2(const std::string& KeyFrame);
  void DoDispose();
  void Remove();
  void Dispose() override;

  bool Answer(std::string_view name, const engine::Params& params) override;

  static std::vector<std::string> DefaultBallPictures();
  // The object a ball template builds: the component on `root`, no visual until coloured.
  static Ball& Build(engine::GameObject root);

 private:
  void DropVisual();
};

// The overlay that makes a chain ball a power ball; a child of its ball.
class PowerBall : public BaseSprite {
 public:
  std::string_view className() const override { return "PowerBall"; }

  // "BackwardsBall", "BoomBall", "SlowDownBall".
  std::array<std::string, 3> Bouns_link = {"balls/power_back.png", "balls/power_bomb.png",
                                           "balls/power_slow.png"};
  std::string Type;
  float addTime = 0;  // level stopwatch, ms
  bool goAway = false;
  engine::GameObject bg;

  void init(const std::string& Type);
  void Dispose() override;

  static PowerBall& Build(engine::GameObject root);
};

// The decoration at the end of a path.
class Hole : public BaseSprite {
 public:
  std::string_view className() const override { return "Hole"; }

  std::string Hole_link = "game/hole.png";
  engine::GameObject bg;

  void init();
  void Dispose() override;

  static Hole& Build(engine::GameObject root);
};

// A child object showing a whole picture, for the visuals of balls, power balls and holes.
engine::GameObject MakePictureChild(engine::GameObject parent, const std::string& name,
                                    const std::string& picture, int order);

}  // namespace game
