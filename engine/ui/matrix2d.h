// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Interface elements use it to go
// between their own rectangle's units and screen pixels through every parent's move, turn and scale.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine::ui {

struct Matrix2D {
  float a = 1.0F, b = 0.0F, c = 0.0F, d = 1.0F, tx = 0.0F, ty = 0.0F;

  static constexpr Matrix2D Identity() { return {}; }
  static constexpr Matrix2D Translation(Vector2 t) { return {1.0F, 0.0F, 0.0F, 1.0F, t.x, t.y}; }
  // Scale, then a counter-clockwise turn in degrees, then the move: the order a Transform applies them.
  static Matrix2D TRS(Vector2 translation, float degrees, Vector2 scale) {
    float r = degrees * math::Deg2Rad;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // This map after `inner`: (*this)(inner(p)).
  constexpr Matrix2D operator*(const Matrix2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // A collapsed map (a zero scale) has no inverse; the result then sends every point to the origin.
  Matrix2D Inverse() const {
    float det = Determinant();
    if (std::abs(det) < 1e-12F) return {0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    float inv = 1.0F / det;
    Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0.0F, 0.0F};
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
  bool Invertible() const { return std::abs(Determinant()) >= 1e-12F; }

  // How long the unit x and y axes become, and the x axis's angle: enough to draw a turned rectangle.
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }
  float RotationDegrees() const { return std::atan2(b, a) * math::Rad2Deg; }
};

}  // namespace engine::ui
