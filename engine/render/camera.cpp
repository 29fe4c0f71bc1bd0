/*
 * Derives the visible world rectangle and the pixel mapping afresh on each call from the
 * half-height, the target's pixel size and the transform's position.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"

namespace engine {

float Camera::Aspect() const {
  return _pixelSize.y > 0 ? static_cast<float>(_pixelSize.x) / static_cast<float>(_pixelSize.y) : 1.0F;
}

float Camera::UnitsPerPixel() const {
  return _pixelSize.y > 0 ? 2.0F * _orthographicSize / static_cast<float>(_pixelSize.y) : 0.0F;
}

Rect Camera::WorldRect() const {
  float halfHeight = _orthographicSize;
  float halfWidth = halfHeight * Aspect();
  Vector2 c = transform().Position();
  return {c.x - halfWidth, c.y - halfHeight, 2.0F * halfWidth, 2.0F * halfHeight};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Rect r = WorldRect();
  float upp = UnitsPerPixel();
  return {r.x + screen.x * upp, r.y + screen.y * upp};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
  Rect r = WorldRect();
  // One factor serves both axes because the width comes from the aspect: at half-height 5 and
  // 1280x592 pixels, 10 / 592 is about 0.0169 units either way.
  float upp = UnitsPerPixel();
  // A target without height has no scale to divide by.
  if (upp == 0.0F) return {};
  return {(world.x - r.x) / upp, (world.y - r.y) / upp};
}

}  // namespace engine
