// Small value types shared by the whole engine: 2D/3D vectors and a 2D affine transform.
#pragma once

#include <cmath>

namespace Engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  constexpr Vec2 XY() const { return {x, y}; }
};

// Maps local (x, y) to parent space: p' = (a*x + c*y + tx, b*x + d*y + ty); z adds up.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f, tz = 0.0f;

  static Affine2D FromTransform(Vec3 position, float rotationDegrees, Vec3 scale);
  Affine2D operator*(const Affine2D& local) const;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Affine2D Inverse() const;
};

}  // namespace Engine
