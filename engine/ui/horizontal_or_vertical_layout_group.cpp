/*
 * Measures and places children in a row or column, with the same code for both directions. For
 * each axis CalcAlongAxis first adds up the children's sizes and stores the group's totals;
 * SetChildrenAlongAxis then reads those totals to share out the real size, so it relies on the
 * measuring having been done. Both get their figures from GetChildSizes and ChildScale, which
 * keeps measuring and placing in agreement.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {
namespace {

float Along(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, Axis axis) const {
  return Scales(axis) ? Along(child.gameObject().transform().LocalScale(), axis) : 1.0F;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                           Axis axis) const {
  ChildSizes sizes;
  if (Controls(axis)) {
    sizes.min = LayoutUtility::GetMinSize(child, axis);
    sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // An uncontrolled child reports its present size as both minimum and preferred, so squeezing
    // the group does not shrink its cell.
    Rect r = child.Rect();
    sizes.min = axis == Axis::Horizontal ? r.width : r.height;
    sizes.preferred = sizes.min;
  }
  // Raises flexibility to at least 1, so the child gets a share of spare room; a child that asks
  // for 2 keeps 2.
  if (ForceExpands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0F);
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis) {
  float padding = axis == Axis::Horizontal ? Padding().Horizontal() : Padding().Vertical();
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0.0F;
  bool across = Across(axis);
  for (RectTransform* child : RectChildren()) {
    ChildSizes s = GetChildSizes(*child, axis);
    float scale = ChildScale(*child, axis);
    if (across) {
      // Across the row the largest child decides, not the sum.
      totalMin = std::max(s.min * scale + padding, totalMin);
      totalPreferred = std::max(s.preferred * scale + padding, totalPreferred);
      totalFlexible = std::max(s.flexible * scale, totalFlexible);
    } else {
      totalMin += s.min * scale + _spacing;
      totalPreferred += s.preferred * scale + _spacing;
      totalFlexible += s.flexible * scale;
    }
  }
  // The loop adds spacing after every child, the last included. Three children of 50 with spacing
  // 10 and no padding reach 180, and this brings them to 170.
  if (!across && !RectChildren().empty()) {
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position, float cell,
                                                 float scale) {
  if (Controls(axis)) {
    SetChildAlongAxis(child, axis, position, cell, scale);
    return;
  }
  // Keeps its own size and takes its place in the cell by the alignment.
  Rect r = child.Rect();
  float own = axis == Axis::Horizontal ? r.width : r.height;
  // A child 60 wide in a cell of 100 with alignment 0.5 starts 20 into the cell.
  SetChildAlongAxis(child, axis, position + (cell - own) * AlignmentOnAxis(axis), -1.0F, scale);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
  Rect rect = rectTransform().Rect();
  float size = axis == Axis::Horizontal ? rect.width : rect.height;
  float padding = axis == Axis::Horizontal ? Padding().Horizontal() : Padding().Vertical();
  if (Across(axis)) {
    for (RectTransform* child : RectChildren()) {
      ChildSizes s = GetChildSizes(*child, axis);
      float scale = ChildScale(*child, axis);
      // With size 100, padding 10, minimum 20 and preferred 50, the cell is 50, or 90 if the child
      // is flexible. The inner max keeps the upper bound from falling below the minimum, which
      // std::clamp requires.
      float cell = std::clamp(size - padding, s.min, std::max(s.min, s.flexible > 0.0F ? size : s.preferred));
      PlaceChild(*child, axis, StartOffset(axis, cell * scale), cell, scale);
    }
    return;
  }

  float position = axis == Axis::Horizontal ? Padding().left : Padding().top;
  float flexibleMultiplier = 0.0F;
  // Size 200 with a preferred total of 140 leaves 60. With a flexible total of 3, each flexible
  // unit gets 20; with none, the cells keep their preferred sizes and the block is placed as a
  // whole. The stored total includes padding, hence the subtraction there.
  float surplus = size - TotalPreferredSize(axis);
  if (surplus > 0.0F) {
    if (TotalFlexibleSize(axis) == 0.0F)
      position = StartOffset(axis, TotalPreferredSize(axis) - padding);
    else
      flexibleMultiplier = surplus / TotalFlexibleSize(axis);
  }
  // Squeezed between minimum and preferred when the group is smaller than it would like.
  float minToPreferred = 0.0F;
  // Size 150 between totals of 100 and 200 gives 0.5, so a child with minimum 20 and preferred 60
  // gets 40. The test avoids dividing by zero when the totals are equal.
  if (TotalMinSize(axis) != TotalPreferredSize(axis))
    minToPreferred = math::Clamp01((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)));
  const std::vector<RectTransform*>& children = RectChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    // Reversing changes only which child is taken next; positions still grow from the left or top.
    RectTransform* child = children[_reverse ? children.size() - 1 - i : i];
    ChildSizes s = GetChildSizes(*child, axis);
    float scale = ChildScale(*child, axis);
    float cell = math::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleMultiplier;
    PlaceChild(*child, axis, position, cell, scale);
    // Cells are in the child's own units, so the step is scaled: a cell of 100 at scale 0.5 with
    // spacing 10 advances 60.
    position += cell * scale + _spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(Axis::Horizontal);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(Axis::Horizontal);
}

}  // namespace engine::ui
