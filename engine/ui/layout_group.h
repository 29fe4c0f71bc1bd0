// Base of the layout groups: padding, child alignment, the list of children that take part (active,
// with a RectTransform, not ignoring layout, in child order), and the group's own layout sizes as
// seen by its parent. Any change marks the layout for a rebuild before the next frame is drawn.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

struct RectOffset {
  float left = 0.0F;
  float right = 0.0F;
  float top = 0.0F;
  float bottom = 0.0F;
  constexpr float Horizontal() const { return left + right; }
  constexpr float Vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public LayoutInput, public LayoutController {
 public:
  RectOffset Padding() const { return _padding; }
  void SetPadding(RectOffset padding);
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment);

  // Collects the children that take part; the vertical pass reuses that list.
  void CalculateLayoutInputHorizontal() override;

  float MinWidth() const override { return _totalMin.x; }
  float PreferredWidth() const override { return _totalPreferred.x; }
  float FlexibleWidth() const override { return _totalFlexible.x; }
  float MinHeight() const override { return _totalMin.y; }
  float PreferredHeight() const override { return _totalPreferred.y; }
  float FlexibleHeight() const override { return _totalFlexible.y; }

  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
  RectTransform& rectTransform() const;

 protected:
  using Axis = RectTransform::Axis;

  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, Axis axis);
  float TotalMinSize(Axis axis) const { return axis == Axis::Horizontal ? _totalMin.x : _totalMin.y; }
  float TotalPreferredSize(Axis axis) const { return axis == Axis::Horizontal ? _totalPreferred.x : _totalPreferred.y; }
  float TotalFlexibleSize(Axis axis) const { return axis == Axis::Horizontal ? _totalFlexible.x : _totalFlexible.y; }
  // Where content of the given size (padding excluded) starts along the axis, measured from the
  // left edge or down from the top edge, by the child alignment.
  float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: left to right, or top to bottom.
  float AlignmentOnAxis(Axis axis) const;
  // Pins the child to the group's upper-left corner and places it `position` in from the left or
  // down from the top, with the given size, or its own when size is negative.
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size = -1.0F,
                                float scaleFactor = 1.0F);
  void MarkDirty();

  template <typename T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }

 private:
  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _rectChildren;
  Vector2 _totalMin;
  Vector2 _totalPreferred;
  Vector2 _totalFlexible;
};

}  // namespace engine::ui
