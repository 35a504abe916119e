/*
 * Computes easing curves as pure functions of start, end and progress, with no state kept between
 * calls. Most families come as an In curve that starts slowly, an Out curve that mirrors it, and
 * an InOut curve that joins two half-size pieces at progress 0.5. Tweens can obtain a curve by its
 * text name through byName, while punch has a different signature and is called directly.
 */
#include "game/display/BaseEase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

constexpr float kPi = BaseEase::pi;
// Elastic curves: period 0.3 everywhere, phase a quarter of it.
constexpr float kPeriod = 0.3f;
constexpr float kPhase = kPeriod / 4;
constexpr float kBackIn = 1.70158f;
constexpr float kBackInPlusOne = 2.70158f;
// About 2.595; the larger factor is used by the two half-size pieces of easeInOutBack.
constexpr float kBackInOut = 1.70158f * 1.525f;

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float pow2(float x) { return std::pow(2.0f, x); }

}  // namespace

float BaseEase::linear(float start, float end, float value) {
  return start + (end - start) * clamp01(value);
}

float BaseEase::clerp(float start, float end, float value) {
  const float c = end - start;
  // From 350 to 10 the difference is -340, so the value climbs by 20 and ends at 370. The result
  // is not brought back into one turn.
  if (c < -180.0f) return start + (360.0f - start + end) * value;
  // The opposite crossing: 10 to 350 falls by 20 and ends at -10. A difference of exactly 180
  // takes the direct path below.
  if (c > 180.0f) return start - (360.0f - end + start) * value;
  return start + c * value;
}

float BaseEase::spring(float start, float end, float value) {
  // The clamp also protects the power below: a negative 1 - t raised to 2.2 would be NaN.
  const float t = clamp01(value);
  // The sine swings faster as t grows while the power fades it out. At t = 1 the fading factor is
  // 0 and the rest is 1, so the curve lands on end.
  const float curve = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                      (1.0f + 1.2f * (1.0f - t));
  return start + (end - start) * curve;
}

float BaseEase::easeInQuad(float start, float end, float value) {
  return start + (end - start) * value * value;
}
float BaseEase::easeOutQuad(float start, float end, float value) {
  // Progress 0.5 gives -0.5 * -1.5 = 0.75 of the distance.
  return start - (end - start) * value * (value - 2.0f);
}
float BaseEase::easeInOutQuad(float start, float end, float value) {
  const float c = end - start;
  float t = value * 2.0f;
  if (t < 1.0f) return start + c / 2.0f * t * t;
  // The second half restarts at t = 0, where the bracket is -1 and the result is the midpoint, so
  // the halves meet without a jump.
  t -= 1.0f;
  return start - c / 2.0f * (t * (t - 2.0f) - 1.0f);
}

float BaseEase::easeInCubic(float start, float end, float value) {
  return start + (end - start) * value * value * value;
}
float BaseEase::easeOutCubic(float start, float end, float value) {
  // Shifting progress to -1..0 makes the cube run from -1 to 0; adding 1 turns that into 0..1.
  // Progress 0.5 gives 0.875.
  const float t = value - 1.0f;
  return start + (end - start) * (t * t * t + 1.0f);
}
float BaseEase::easeInOutCubic(float start, float end, float value) {
  const float c = end - start;
  float t = value * 2.0f;
  if (t < 1.0f) return start + c / 2.0f * t * t * t;
  // t now runs from -1 to 0. At -1 the bracket is 1, half the distance, which continues the first
  // half; progress 0.75 gives 0.9375.
  t -= 2.0f;
  return start + c / 2.0f * (t * t * t + 2.0f);
}

float BaseEase::easeInQuart(float start, float end, float value) {
  return start + (end - start) * value * value * value * value;
}
float BaseEase::easeOutQuart(float start, float end, float value) {
  const float t = value - 1.0f;
  // An even power loses the sign of t, hence the subtraction here where the cubic and quintic
  // curves add. Progress 0.5 gives 1 - 0.0625 = 0.9375.
  return start - (end - start) * (t * t * t * t - 1.0f);
}
float BaseEase::easeInOutQuart(float start, float end, float value) {
  const float c = end - start;
  float t = value * 2.0f;
  if (t < 1.0f) return start + c / 2.0f * t * t * t * t;
  t -= 2.0f;
  // Even power again, so the sign is flipped: progress 0.75 has t = -0.5 and gives 1.9375 / 2 =
  // 0.96875.
  return start - c / 2.0f * (t * t * t * t - 2.0f);
}

float BaseEase::easeInQuint(float start, float end, float value) {
  return start + (end - start) * value * value * value * value * value;
}
float BaseEase::easeOutQuint(float start, float end, float value) {
  const float t = value - 1.0f;
  return start + (end - start) * (t * t * t * t * t + 1.0f);
}
float BaseEase::easeInOutQuint(float start, float end, float value) {
  const float c = end - start;
  float t = value * 2.0f;
  if (t < 1.0f) return start + c / 2.0f * t * t * t * t * t;
  t -= 2.0f;
  // Odd power, so the form of easeInOutCubic applies.
  return start + c / 2.0f * (t * t * t * t * t + 2.0f);
}

float BaseEase::easeInSine(float start, float end, float value) {
  const float c = end - start;
  // The cosine falls from 1 to about 0 over a quarter turn, taking the result from start to end.
  return start + c - c * std::cos(value * (kPi / 2.0f));
}
float BaseEase::easeOutSine(float start, float end, float value) {
  return start + (end - start) * std::sin(value * (kPi / 2.0f));
}
float BaseEase::easeInOutSine(float start, float end, float value) {
  // Half a cosine turn: progress 0.5 has cosine 0 and gives the midpoint.
  return start - (end - start) / 2.0f * (std::cos(kPi * value) - 1.0f);
}

float BaseEase::easeInExpo(float start, float end, float value) {
  // Progress 0 does not give start exactly: 2^-10, or 1/1024 of the distance, remains. Progress 1
  // is exact.
  return start + (end - start) * pow2(10.0f * (value - 1.0f));
}
float BaseEase::easeOutExpo(float start, float end, float value) {
  // The mirror case: exact at 0, but 1/1024 of the distance short of end at 1.
  return start + (end - start) * (1.0f - pow2(-10.0f * value));
}
float BaseEase::easeInOutExpo(float start, float end, float value) {
  const float c = end - start;
  const float u = value * 2.0f;
  if (u < 1.0f) return start + c * 0.5f * pow2(10.0f * (u - 1.0f));
  // At u = 1 the power is 1 and the result the midpoint; both outer ends miss by 1/2048 of the
  // distance.
  return start + c * 0.5f * (2.0f - pow2(-10.0f * (u - 1.0f)));
}

float BaseEase::easeInCirc(float start, float end, float value) {
  // Progress beyond 1 or below -1 makes the root NaN. Progress 0.6 gives 1 - 0.8 = 0.2.
  return start - (end - start) * (std::sqrt(1.0f - value * value) - 1.0f);
}
float BaseEase::easeOutCirc(float start, float end, float value) {
  // The shift moves the valid progress for the root to 0..2.
  const float t = value - 1.0f;
  return start + (end - start) * std::sqrt(1.0f - t * t);
}
float BaseEase::easeInOutCirc(float start, float end, float value) {
  const float c = end - start;
  float t = value * 2.0f;
  if (t < 1.0f) return start - c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f);
  t -= 2.0f;
  return start + c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float BaseEase::easeOutBounce(float start, float end, float value) {
  const float c = end - start;
  float t = value;
  // Four parabolas in a row. 7.5625 is 2.75 squared, so this one reaches end exactly at 1 / 2.75.
  if (t < 1.0f / 2.75f) return start + c * (7.5625f * t * t);
  if (t < 2.0f / 2.75f) {
    // Centres the parabola on its lowest point, 0.75 of the way; at both edges of the section it
    // touches end. Progress 0.5 gives 0.765625.
    t -= 1.5f / 2.75f;
    return start + c * (7.5625f * t * t + 0.75f);
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return start + c * (7.5625f * t * t + 0.9375f);
  }
  t -= 2.625f / 2.75f;
  return start + c * (7.5625f * t * t + 0.984375f);
}
float BaseEase::easeInBounce(float start, float end, float value) {
  const float c = end - start;
  // Plays the Out curve backwards: progress 0.5 gives 1 - 0.765625 = 0.234375 of the distance.
  return start + c - easeOutBounce(0.0f, c, 1.0f - value);
}
float BaseEase::easeInOutBounce(float start, float end, float value) {
  const float c = end - start;
  // The inner curves run from 0 to c, so halving them and adding start keeps the offset right; the
  // second half adds the midpoint as well.
  if (value < 0.5f) return start + 0.5f * easeInBounce(0.0f, c, value * 2.0f);
  return start + 0.5f * c + 0.5f * easeOutBounce(0.0f, c, value * 2.0f - 1.0f);
}

float BaseEase::easeInBack(float start, float end, float value) {
  // The bracket is negative below a progress of about 0.63, so the value first moves away from
  // end: at 0.5 it is about -0.088 of the distance.
  return start + (end - start) * value * value * (kBackInPlusOne * value - kBackIn);
}
float BaseEase::easeOutBack(float start, float end, float value) {
  const float u = value - 1.0f;
  // Overshoots end before settling: progress 0.5 gives about 1.088 of the distance.
  return start + (end - start) * (u * u * (kBackInPlusOne * u + kBackIn) + 1.0f);
}
float BaseEase::easeInOutBack(float start, float end, float value) {
  const float c = end - start;
  const float s = kBackInOut;
  const float u = value * 2.0f;
  if (u < 1.0f) return start + c * (0.5f * u * u * ((s + 1.0f) * u - s));
  // At u = 1, w is -1 and the bracket sums to 1, which meets the first piece at the midpoint.
  const float w = u - 2.0f;
  return start + c * (0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f));
}

float BaseEase::easeInElastic(float start, float end, float value) {
  // The exact end tests return the bounds themselves; the formula would leave a small remainder of
  // the wave at progress 0.
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  const float c = end - start;
  const float t = value - 1.0f;
  return start - c * pow2(10.0f * t) * std::sin((t - kPhase) * (2.0f * kPi) / kPeriod);
}
float BaseEase::easeOutElastic(float start, float end, float value) {
  if (value == 0.0f) return start;
  // Here the remainder would be at progress 1, where the power is still 1/1024.
  if (value == 1.0f) return end;
  const float c = end - start;
  return start + c + c * pow2(-10.0f * value) * std::sin((value - kPhase) * (2.0f * kPi) / kPeriod);
}
float BaseEase::easeInOutElastic(float start, float end, float value) {
  if (value == 0.0f) return start;
  const float t2 = value * 2.0f;
  if (t2 == 2.0f) return end;
  const float c = end - start;
  // u runs from -1 to 1, so the wave is strongest at the middle. There a is -1 and both branches
  // give the midpoint.
  const float u = t2 - 1.0f;
  const float a = std::sin((u - kPhase) * (2.0f * kPi) / kPeriod);
  if (t2 < 1.0f) return start - 0.5f * c * pow2(10.0f * u) * a;
  return start + c + 0.5f * c * pow2(-10.0f * u) * a;
}

float BaseEase::punch(float amplitude, float value) {
  // Progress 1 needs its own test because the sine is not zero there. The first peak lies near a
  // quarter period: at 0.075 the result is about 0.59 of the amplitude.
  if (value == 0.0f || value == 1.0f) return 0.0f;
  return amplitude * pow2(-10.0f * value) * std::sin(value * (2.0f * kPi) / kPeriod);
}

engine::EaseFn BaseEase::byName(std::string_view name) {
  // A new curve can be found by name only after it is added here. Names match exactly, including
  // case.
  static constexpr std::pair<std::string_view, engine::EaseFn> kCurves[] = {
      {"linear", &BaseEase::linear},
      {"clerp", &BaseEase::clerp},
      {"spring", &BaseEase::spring},
      {"easeInQuad", &BaseEase::easeInQuad},
      {"easeOutQuad", &BaseEase::easeOutQuad},
      {"easeInOutQuad", &BaseEase::easeInOutQuad},
      {"easeInCubic", &BaseEase::easeInCubic},
      {"easeOutCubic", &BaseEase::easeOutCubic},
      {"easeInOutCubic", &BaseEase::easeInOutCubic},
      {"easeInQuart", &BaseEase::easeInQuart},
      {"easeOutQuart", &BaseEase::easeOutQuart},
      {"easeInOutQuart", &BaseEase::easeInOutQuart},
      {"easeInQuint", &BaseEase::easeInQuint},
      {"easeOutQuint", &BaseEase::easeOutQuint},
      {"easeInOutQuint", &BaseEase::easeInOutQuint},
      {"easeInSine", &BaseEase::easeInSine},
      {"easeOutSine", &BaseEase::easeOutSine},
      {"easeInOutSine", &BaseEase::easeInOutSine},
      {"easeInExpo", &BaseEase::easeInExpo},
      {"easeOutExpo", &BaseEase::easeOutExpo},
      {"easeInOutExpo", &BaseEase::easeInOutExpo},
      {"easeInCirc", &BaseEase::easeInCirc},
      {"easeOutCirc", &BaseEase::easeOutCirc},
      {"easeInOutCirc", &BaseEase::easeInOutCirc},
      {"easeInBounce", &BaseEase::easeInBounce},
      {"easeOutBounce", &BaseEase::easeOutBounce},
      {"easeInOutBounce", &BaseEase::easeInOutBounce},
      {"easeInBack", &BaseEase::easeInBack},
      {"easeOutBack", &BaseEase::easeOutBack},
      {"easeInOutBack", &BaseEase::easeInOutBack},
      {"easeInElastic", &BaseEase::easeInElastic},
      {"easeOutElastic", &BaseEase::easeOutElastic},
      {"easeInOutElastic", &BaseEase::easeInOutElastic},
  };
  for (const auto& [curveName, fn] : kCurves) {
    if (curveName == name) return fn;
  }
  return nullptr;
}

}  // namespace game
