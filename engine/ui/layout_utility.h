// Reads an element's layout sizes from the layout inputs on its object.
#pragma once

#include "engine/ui/rect_transform.h"

namespace engine::ui {

struct LayoutUtility {
  static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
  static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
  // False when a LayoutElement on the object asks the parent's layout to leave it alone.
  static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine::ui
