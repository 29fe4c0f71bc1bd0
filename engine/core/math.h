// Small value types shared by every engine module.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Supplies small value types with componentwise arithmetic, plus scalar and curve helpers in the
// math namespace. Operations return new values, except the compound assignments of Vector2, which
// change it in place. The Lerp functions do not clamp t, so a caller that must stay between the
// two ends clamps it first. Equality compares floats exactly, so two results that differ only by
// rounding are unequal.
struct Vector2 {
  float x = 0.0F;
  float y = 0.0F;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float m = Magnitude();
    // Dividing by a tiny length would magnify rounding noise, so the zero vector comes back
    // instead; callers must expect a result without unit length.
    return m > 1e-5F ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector2Int {
  int x = 0;
  int y = 0;
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
};

// RGBA with four floats in 0..1.
struct Color {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
  // Opaque by default, so Color{} equals Black() and not Clear().
  float a = 1.0F;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
  float x = 0.0F;  // left
  float y = 0.0F;  // bottom in world space, top in screen space
  float width = 0.0F;
  float height = 0.0F;
  constexpr bool Contains(Vector2 p) const {
    // The far edges are excluded, so rectangles that touch do not both claim the shared edge: with
    // x = 0 and width = 10, a point at 10 is outside.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr Vector2 Center() const { return {x + width * 0.5F, y + height * 0.5F}; }
};

namespace math {
constexpr float Pi = 3.14159265358979323846F;
constexpr float Deg2Rad = Pi / 180.0F;
constexpr float Rad2Deg = 180.0F / Pi;
constexpr float Clamp01(float v) { return v < 0.0F ? 0.0F : (v > 1.0F ? 1.0F : v); }
// A float as an int, clamped first: converting a float beyond int's range is undefined. NaN gives 0.
constexpr int ClampToInt(float v) {
  // Exact as a float and below the 32-bit int maximum of 2147483647, so the cast stays in range;
  // it then drops the fraction, so -2.7 gives -2.
  constexpr float Limit = 1.0e9F;
  if (!(v == v)) return 0;
  return static_cast<int>(v < -Limit ? -Limit : (v > Limit ? Limit : v));
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. The ends may fall: (20, 10, 15) gives -5 / -10
// = 0.5.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0F : Clamp01((v - a) / (b - a)); }
// Rounds halves to the even neighbour, as the cell conversions require.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The uniform Catmull-Rom curve from p1 (t = 0) to p2 (t = 1).
constexpr Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  // At t = 1 the weights of p0, p1 and p3 cancel and p2 keeps a weight of 2, which the final half
  // reduces to 1.
  return (p1 * 2.0F + (p2 - p0) * t + (p0 * 2.0F - p1 * 5.0F + p2 * 4.0F - p3) * t2 +
          (p1 * 3.0F - p0 - p2 * 3.0F + p3) * t3) *
         0.5F;
}
// Counter-clockwise where y points up: (1, 0) turned by 90 degrees gives about (0, 1).
inline Vector2 Rotate(Vector2 v, float degrees) {
  float r = degrees * Deg2Rad;
  float c = std::cos(r);
  float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math

}  // namespace engine
