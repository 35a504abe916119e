#pragma once
#include <array>
#include <vector>

namespace game {

// One-dimensional cubic Hermite spline through a list of keys; the effects use three keys
// (start, control, end) for curved flights.
class Spline {
 public:
  Spline() = default;
  Spline(float p1, float p2, float p3) { InitSpline(p1, p2, p3); }

  void InitSpline(float p1, float p2, float p3);
  // A key whose value and tangent both start as `key`.
  void addKey(float key);
  void Calculate(bool cycled);
  float getSectors() const;
  // t from 0 (first key) to 1 (last key); past either end the end key's value.
  float getPoint(float t) const;
  // Within sector i (keys i and i + 1), t from 0 to 1; 0 for a sector that does not exist.
  float getFrame(int i, float t) const;
  float getGradient(int i, float t) const;
  float getGlobalGradient(float t) const;
  static float SplineInterpolation(float x1, float x2, float r1, float r2, float t);
  static float GetGradient(float x1, float x2, float r1, float r2, float t);
  // Field j of key i: 0 the value, 1 the tangent. Reads of a missing field give 0; writes to
  // one do nothing.
  float Get2Keys(int i, int j) const;
  void Set2Keys(int i, int j, float value);

  std::vector<std::array<float, 2>> keys;

 private:
  // Sector of t and its local parameter; -1 before the first sector, sectors past the last.
  int locate(float t, float& local) const;
};

}  // namespace game
