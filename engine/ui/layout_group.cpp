/*
 * Keeps what layout groups have in common: the children to arrange, the group's own sizes, and the
 * arithmetic that turns alignment and offsets into child rectangles. The horizontal input pass
 * refreshes the child list, so it has to run before the children are measured or placed on either
 * axis. Positions are handed around as distances from the left or top edge and become anchored
 * positions only in SetChildAlongAxis.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace engine::ui {

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(_padding, padding); }

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(_childAlignment, alignment); }

RectTransform& LayoutGroup::rectTransform() const {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) return *rect;
  return gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  _rectChildren.clear();
  GameObject& object = gameObject();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    if (!child.ActiveInHierarchy() || child.DestroyRequested()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (rect != nullptr && LayoutUtility::TakesPartInLayout(*rect)) _rectChildren.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, Axis axis) {
  if (axis == Axis::Horizontal) {
    _totalMin.x = totalMin;
    _totalPreferred.x = totalPreferred;
    _totalFlexible.x = totalFlexible;
  } else {
    _totalMin.y = totalMin;
    _totalPreferred.y = totalPreferred;
    _totalFlexible.y = totalFlexible;
  }
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
  return axis == Axis::Horizontal ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
  bool horizontal = axis == Axis::Horizontal;
  float required = requiredSpaceWithoutPadding + (horizontal ? _padding.Horizontal() : _padding.Vertical());
  Rect rect = rectTransform().Rect();
  float available = horizontal ? rect.width : rect.height;
  // In a rectangle 200 wide with padding 10 on both sides, content of 100 leaves a surplus of 80,
  // so centred content starts at 10 + 40 = 50. Content that is too large makes the surplus
  // negative, and centring then lets it overflow equally on both sides.
  float surplus = available - required;
  return (horizontal ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size, float scaleFactor) {
  Vector2 corner{0.0F, 1.0F};
  if (child.AnchorMin() != corner || child.AnchorMax() != corner) {
    // Re-anchoring must not change the size along the other axis, which may not be laid out.
    Rect current = child.Rect();
    child.SetAnchors(corner, corner);
    child.SetSizeDelta({current.width, current.height});
  }
  // With both anchors on one point, the size delta is the child's size itself.
  Vector2 sizeDelta = child.SizeDelta();
  Vector2 anchored = child.AnchoredPosition();
  Vector2 pivot = child.Pivot();
  if (axis == Axis::Horizontal) {
    if (size >= 0.0F) sizeDelta.x = size;
    // The anchored position places the pivot, not the edge: position 10, width 100 and pivot 0.5
    // give x = 60. The scale factor affects only this pivot offset, while the stored size stays
    // unscaled.
    anchored.x = position + sizeDelta.x * pivot.x * scaleFactor;
  } else {
    if (size >= 0.0F) sizeDelta.y = size;
    // Y grows upwards from the top corner, hence the minus signs: position 10, height 40 and pivot
    // 0.5 give -30.
    anchored.y = -position - sizeDelta.y * (1.0F - pivot.y) * scaleFactor;
  }
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::MarkDirty() {
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
