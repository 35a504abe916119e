#pragma once
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/component.h"

namespace game {

class GameConfig {
 public:
  static int IPHONE;
  static int ANDROID;
  static float Game_Width;
  static float Game_Height;
  static int ballRadius;
  static int ballRadius2;
  static int ballSize;
  static float ballRadiusRadius;
  static int ButtonClip;
  static int LevelBeginClip;
  static int LevelShowClip;
  static int ShootClip;
  static int HitedClip;
  static int CurshClip;
  static int LevelCompletedClip;
  static int WarnClip;
  static int LostClip;
  static int BombClip;
  static int BackClip;
  static int ClockClip;
  static int NewRecordClip;
  static int CoinClip;
  static int LockedClip;  // a locked level tile pressed
  static int GemsNum;
  static int SignInGemNum;
  static bool GemChange;

  // Back to the start-up values (tests start every case from them).
  static void ResetStatics();
};

// Event names and the records that travel with them.
class Event {
 public:
  static const std::string EVENT_MOUSE_UP;
};

struct DEvent : engine::EventData {
  static const std::string EVENT_MOUSE_DRAG_UP;
  DEvent(float xx_, float yy_) : xx(xx_), yy(yy_) {}
  float xx;  // pointer position in world units
  float yy;
};

class GameEvent {
 public:
  static const std::string FLY_SCORE_END;
};

struct FlyEvent : engine::EventData {
  explicit FlyEvent(int score) : Score(score) {}
  int Score;
};

struct TxtEvent : engine::EventData {
  explicit TxtEvent(std::string t) : txt(std::move(t)) {}
  std::string txt;
};

struct UpdateEvent : engine::EventData {
  UpdateEvent(std::string s = {}, int t = 0) : state(std::move(s)), type(t) {}
  std::string state;
  int type;
};

inline const std::string kEventUpdateComplete = "Event_UpdateComplete";

// Types that scene objects may carry; they add nothing of their own.
class AdS : public engine::Component {
 public:
  std::string_view className() const override { return "AdS"; }
};
class GameCenter : public engine::Component {
 public:
  std::string_view className() const override { return "GameCenter"; }
};
struct VORNILeaderboard {};

}  // namespace game
