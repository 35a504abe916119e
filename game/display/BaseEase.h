#pragma once
#include <string_view>

#include "engine/tween/tween.h"

namespace game {

// Easing curves in the (start, end, progress) form used by every tween of the game.
// Only `linear` and `spring` clamp the progress; the others extrapolate.
class BaseEase {
 public:
  static constexpr float pi = 3.1415927f;

  static float linear(float start, float end, float value);
  // Angles in degrees, turning the shorter way across 0.
  static float clerp(float start, float end, float value);
  static float spring(float start, float end, float value);

  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);

  // A decaying oscillation around 0, zero at both ends.
  static float punch(float amplitude, float value);

  // The curve of that name for a tween; nullptr for an unknown name (and for "punch").
  static engine::EaseFn byName(std::string_view name);
};

}  // namespace game
