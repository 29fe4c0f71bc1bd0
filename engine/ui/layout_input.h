// The two sides of automatic layout. A layout input reports how big an element would like to be
// (minimum, preferred, and a share of any space left over); a negative value means "no opinion",
// and among the inputs on one object the highest priority with an opinion wins. A layout
// controller sets sizes and positions, horizontally first, then vertically. LayoutRebuilder calls
// both in that order.
#pragma once

namespace engine::ui {

class LayoutInput {
 public:
  virtual ~LayoutInput() = default;

  // Called children first, before the sizes below are read for that axis.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}

  virtual float MinWidth() const { return -1.0F; }
  virtual float PreferredWidth() const { return -1.0F; }
  virtual float FlexibleWidth() const { return -1.0F; }
  virtual float MinHeight() const { return -1.0F; }
  virtual float PreferredHeight() const { return -1.0F; }
  virtual float FlexibleHeight() const { return -1.0F; }
  virtual int LayoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;

  // Called parents first.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // A controller of its own object's size (a fitter) runs before the object's other controllers,
  // which then arrange children inside the fitted rectangle.
  virtual bool ControlsOwnSize() const { return false; }
};

}  // namespace engine::ui
