/*
 * Small value types for vectors and colours, with component-wise vector arithmetic, straight-line
 * distance and degree conversion.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  // Compares exactly, with no tolerance: sums that differ by rounding are unequal, and a NaN
  // component makes a vector unequal to itself.
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

inline float distance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr float kPi = 3.14159265358979f;
// For example, 90 gives about 1.5708.
inline float degToRad(float d) { return d * kPi / 180.0f; }

}  // namespace engine
