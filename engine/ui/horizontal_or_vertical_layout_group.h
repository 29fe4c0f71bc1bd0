// Rows and columns: children side by side in child order, left to right or top to bottom, with
// spacing between them. Along the row, children get their minimum, then grow towards their
// preferred size as room allows, and share what is left by their flexible sizes; across it they
// fill the row or keep their size and align. With child control off a child keeps its own size
// (force expand then only spreads the cells); with it on the group sets the size from the child's
// layout sizes.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
  bool ChildForceExpandWidth() const { return _forceExpandWidth; }
  void SetChildForceExpandWidth(bool value) { SetProperty(_forceExpandWidth, value); }
  bool ChildForceExpandHeight() const { return _forceExpandHeight; }
  void SetChildForceExpandHeight(bool value) { SetProperty(_forceExpandHeight, value); }
  bool ChildControlWidth() const { return _controlWidth; }
  void SetChildControlWidth(bool value) { SetProperty(_controlWidth, value); }
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlHeight(bool value) { SetProperty(_controlHeight, value); }
  // Whether the children's Transform scale counts in their share of the row.
  bool ChildScaleWidth() const { return _scaleWidth; }
  void SetChildScaleWidth(bool value) { SetProperty(_scaleWidth, value); }
  bool ChildScaleHeight() const { return _scaleHeight; }
  void SetChildScaleHeight(bool value) { SetProperty(_scaleHeight, value); }
  // Lays the children out last first: a row from right to left, as a mirrored screen wants.
  bool ReverseArrangement() const { return _reverse; }
  void SetReverseArrangement(bool value) { SetProperty(_reverse, value); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

  void CalcAlongAxis(Axis axis);
  void SetChildrenAlongAxis(Axis axis);

 private:
  struct ChildSizes {
    float min = 0.0F;
    float preferred = 0.0F;
    float flexible = 0.0F;
  };
  ChildSizes GetChildSizes(const RectTransform& child, Axis axis) const;
  // Puts the child in its cell along the axis: sized to the cell when the group controls that size.
  void PlaceChild(RectTransform& child, Axis axis, float position, float cell, float scale);
  float ChildScale(const RectTransform& child, Axis axis) const;
  bool Controls(Axis axis) const { return axis == Axis::Horizontal ? _controlWidth : _controlHeight; }
  bool ForceExpands(Axis axis) const { return axis == Axis::Horizontal ? _forceExpandWidth : _forceExpandHeight; }
  bool Scales(Axis axis) const { return axis == Axis::Horizontal ? _scaleWidth : _scaleHeight; }
  // True for the axis that runs across the row: vertical for a row, horizontal for a column.
  bool Across(Axis axis) const { return _vertical != (axis == Axis::Vertical); }

  bool _vertical;
  float _spacing = 0.0F;
  bool _forceExpandWidth = true;
  bool _forceExpandHeight = true;
  bool _controlWidth = false;
  bool _controlHeight = false;
  bool _scaleWidth = false;
  bool _scaleHeight = false;
  bool _reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }
};

}  // namespace engine::ui
