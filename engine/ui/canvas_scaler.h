// Decides a canvas's scale factor. Scaling with the screen compares the screen with a reference
// resolution on a logarithmic scale, blending the width and height ratios by matchWidthOrHeight
// (0 follows the width, 1 the height), so a layout made for the reference fits other screens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static constexpr Vector2 DefaultReferenceResolution{1280.0F, 592.0F};

  ScaleMode UiScaleMode() const { return _mode; }
  void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  // Sizes below one pixel are raised to one, so the ratios stay defined.
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = math::Clamp01(match); }
  // The factor used in ConstantPixelSize mode.
  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor > 0.0F ? factor : 1.0F; }

  float ComputeScaleFactor(Vector2Int screenSize) const;

 private:
  ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution = DefaultReferenceResolution;
  float _match = 0.5F;
  float _scaleFactor = 1.0F;
};

}  // namespace engine::ui
