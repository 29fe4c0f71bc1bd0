#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  _referenceResolution = {std::max(resolution.x, 1.0F), std::max(resolution.y, 1.0F)};
}

float CanvasScaler::ComputeScaleFactor(Vector2Int screenSize) const {
  if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
  if (screenSize.x <= 0 || screenSize.y <= 0) return 1.0F;
  // Averaging logarithms keeps the blend symmetric: twice as wide and half as high gives 1 at 0.5.
  float logWidth = std::log2(static_cast<float>(screenSize.x) / _referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screenSize.y) / _referenceResolution.y);
  return std::exp2(math::Lerp(logWidth, logHeight, _match));
}

}  // namespace engine::ui
