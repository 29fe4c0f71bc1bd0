// Where content sits in a rectangle: a row (upper, middle, lower) and a column (left, center,
// right). Text labels align their lines by it and layout groups their children.
#pragma once

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0 at the left, 0.5 in the middle, 1 at the right.
constexpr float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5F;
}
// 0 at the top, 0.5 in the middle, 1 at the bottom: measured downwards, as rows are read.
constexpr float VerticalFractionFromTop(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5F;
}

}  // namespace engine::ui
