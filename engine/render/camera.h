// Orthographic camera: looks at its transform's position, shows 2 * OrthographicSize world
// units vertically, and maps between world points and screen pixels (origin bottom-left).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }

  // The pixel size of what the camera renders into: the window, or a render texture.
  Vector2Int PixelSize() const { return _pixelSize; }
  void SetPixelSize(Vector2Int size) { _pixelSize = size; }
  float Aspect() const;

  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color c) { _backgroundColor = c; }

  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector2 world) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
  // The world rectangle in view.
  Rect WorldRect() const;

 private:
  float _orthographicSize = 5.0F;
  Vector2Int _pixelSize{1280, 592};
  Color _backgroundColor{0.19F, 0.3F, 0.47F, 1.0F};
};

}  // namespace engine
