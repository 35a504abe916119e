/*
 * Evaluates a smooth curve through a list of keys, each a value with a tangent. Keys are added
 * first, then Calculate derives the tangents from neighbouring values, and only then do the point
 * queries give the intended curve. A query over the whole curve uses locate to find the sector and
 * the local parameter, then blends the two keys around it.
 */
#include "game/effects/Spline.h"

#include <cmath>

namespace game {

void Spline::InitSpline(float p1, float p2, float p3) {
  keys.clear();
  addKey(p1);
  addKey(p2);
  addKey(p3);
  Calculate(false);
}

void Spline::addKey(float key) { keys.push_back({key, key}); }

// Inner tangents are the mean of the differences on both sides; open ends use their single
// difference. Keys 0, 4, 6 get tangents 4, 3, 2. A cycled curve appends a copy of the first key to
// close the loop, so each such call lengthens the list. Its shared end tangent here is the mean of
// -6 and 4, which is -1.
void Spline::Calculate(bool cycled) {
  if (keys.empty()) return;
  auto k = [this](size_t i) { return keys[i][0]; };
  if (cycled) {
    keys.push_back(keys.front());
    const size_t n = keys.size() - 1;
    const float t0 = (k(0) - k(n - 1)) + ((k(1) - k(0)) - (k(0) - k(n - 1))) * 0.5f;
    keys[0][1] = t0;
    keys[n][1] = t0;
  } else if (keys.size() >= 2) {
    const size_t n = keys.size() - 1;
    keys[0][1] = k(1) - k(0);
    keys[n][1] = k(n) - k(n - 1);
  }
  for (size_t i = 1; i + 1 < keys.size(); ++i) {
    keys[i][1] = (k(i) - k(i - 1)) + ((k(i + 1) - k(i)) - (k(i) - k(i - 1))) * 0.5f;
  }
}

float Spline::getSectors() const { return static_cast<float>(keys.size()) - 1; }

// Three keys make two sectors of width 0.5, so t = 0.75 gives sector 1 with local 0.5, and t = 1
// gives 2, which getPoint answers with the last key.
int Spline::locate(float t, float& local) const {
  local = 0;
  const float sectors = getSectors();
  if (sectors <= 0) return 0;
  const float s = 1 / sectors;
  const float f = std::floor(t / s);
  if (f >= sectors) return static_cast<int>(sectors);
  // Also catches NaN: a curve that cannot be placed stays at its start.
  if (!(f >= 0)) return -1;
  const int i = static_cast<int>(f);
  local = (t - s * static_cast<float>(i)) / s;
  return i;
}

float Spline::getPoint(float t) const {
  if (keys.empty()) return 0;
  float local = 0;
  const int i = locate(t, local);
  if (i < 0) return keys.front()[0];
  if (i >= static_cast<int>(keys.size()) - 1) return keys.back()[0];
  return getFrame(i, local);
}

float Spline::getGlobalGradient(float t) const {
  if (keys.empty()) return 0;
  float local = 0;
  const int i = locate(t, local);
  if (i < 0) return keys.front()[0];
  if (i >= static_cast<int>(keys.size()) - 1) return keys.back()[0];
  return getGradient(i, local);
}

float Spline::getFrame(int i, float t) const {
  if (i < 0 || static_cast<size_t>(i) + 1 >= keys.size()) return 0;
  const auto& a = keys[static_cast<size_t>(i)];
  const auto& b = keys[static_cast<size_t>(i) + 1];
  return SplineInterpolation(a[0], b[0], a[1], b[1], t);
}

float Spline::getGradient(int i, float t) const {
  if (i < 0 || static_cast<size_t>(i) + 1 >= keys.size()) return 0;
  const auto& a = keys[static_cast<size_t>(i)];
  const auto& b = keys[static_cast<size_t>(i) + 1];
  return GetGradient(a[0], b[0], a[1], b[1], t);
}

// At t = 0 this is exactly x1 and at t = 1 exactly x2, so neighbouring sectors meet. Values 0 and
// 4 with tangents 4 and 3 give 2.125 at t = 0.5.
float Spline::SplineInterpolation(float x1, float x2, float r1, float r2, float t) {
  const float u = t, u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * x1 + (u3 - 2 * u2 + u) * r1 + (-2 * u3 + 3 * u2) * x2 +
         (u3 - u2) * r2;
}

// Derivative of the blend above by the sector's local t: r1 at 0 and r2 at 1.
float Spline::GetGradient(float x1, float x2, float r1, float r2, float t) {
  const float u = t, u2 = u * u;
  return (6 * u2 - 6 * u) * x1 + (3 * u2 - 4 * u + 1) * r1 + (-6 * u2 + 6 * u) * x2 +
         (3 * u2 - 2 * u) * r2;
}

float Spline::Get2Keys(int i, int j) const {
  if (i < 0 || static_cast<size_t>(i) >= keys.size() || j < 0 || j > 1) return 0;
  return keys[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// Changing a value does not refresh the tangents; a later Calculate does, and overwrites tangents
// set here.
void Spline::Set2Keys(int i, int j, float value) {
  if (i < 0 || static_cast<size_t>(i) >= keys.size() || j < 0 || j > 1) return;
  keys[static_cast<size_t>(i)][static_cast<size_t>(j)] = value;
}

}  // namespace game
