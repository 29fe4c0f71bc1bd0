// What an interface element draws with: the renderer, the current element's map from its own
// units to screen pixels, and the alpha its canvas groups leave it. The helpers take rectangles in
// the element's units and turn, scale and mirror them as the element's Transform chain says.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/graphics.h"
#include "engine/ui/matrix2d.h"

namespace engine::ui {

class DrawContext {
 public:
  DrawContext(Graphics& graphics, float canvasScale) : _graphics(graphics), _canvasScale(canvasScale) {}

  Graphics& graphics() const { return _graphics; }
  // Screen pixels per canvas unit, before any element's own scale.
  float CanvasScale() const { return _canvasScale; }
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  const Matrix2D& matrix() const { return _matrix; }
  void SetMatrix(const Matrix2D& matrix) { _matrix = matrix; }
  // While set, graphics draw in this colour (its alpha times their own), as a shadow pass needs.
  bool HasColorOverride() const { return _hasOverride; }
  Color ColorOverride() const { return _override; }
  void SetColorOverride(Color color) {
    _override = color;
    _hasOverride = true;
  }
  void ClearColorOverride() { _hasOverride = false; }

  // `source` is in texture pixels from the top-left; `local` in the element's units.
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& local, Color tint) const;
  void DrawTexture(const Texture& texture, const Rect& local, Color tint) const;
  void FillRect(const Rect& local, Color color) const;
  // Triangles in the element's units; uvs from the texture's top-left, 0..1. Without a texture the
  // triangles are plain colour.
  void DrawTriangles(const Texture* texture, const Vector2* local, const Vector2* uvs, Color tint, int count) const;

 private:
  void DrawUpright(const Texture& texture, const Rect& source, const Rect& local, Color tint) const;

  Graphics& _graphics;
  float _canvasScale;
  float _alpha = 1.0F;
  Matrix2D _matrix;
  Color _override;
  bool _hasOverride = false;
};

}  // namespace engine::ui
