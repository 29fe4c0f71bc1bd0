// The rectangle of an interface element, placed in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta.
//
// Anchors are fractions of the parent's rectangle. When min and max are equal the element keeps
// its size (sizeDelta) and sits at anchoredPosition from that anchor point; when they differ the
// element stretches with the parent and sizeDelta is what it adds to the anchored span. The pivot
// (fractions of the element's own rectangle) is the point that anchoredPosition places, and the
// point the object's Transform turns and scales about. Units are canvas units: screen pixels
// divided by the canvas's scale factor.
//
// The object's Transform mirrors the pivot: its local position is kept at the pivot's place in the
// parent (relative to the parent's pivot), so Transform::Position() gives the pivot in screen pixels
// under a screen-space canvas whose own parents do not move it. A move of the Transform (a tween, SetPosition) counts as a move of
// anchoredPosition, so code may move an element either way; its rotation and scale apply as they are.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/matrix2d.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  ~RectTransform() override;

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);
  // Includes any move of the Transform made since the element was last laid out.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size);
  // The lower-left and upper-right corners' distances from their anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The element's rectangle in its own units, relative to its pivot (x, y is the lower-left corner).
  engine::Rect Rect() const;
  // Sets the size along one axis, keeping the anchors: sizeDelta absorbs the difference.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Where the pivot sits in the parent's units, relative to the parent's pivot.
  Vector2 LocalPivotPosition() const;
  // From this element's units (relative to its pivot) to screen pixels, through every parent.
  Matrix2D LocalToScreenMatrix() const;
  Vector2 LocalToScreenPoint(Vector2 local) const { return LocalToScreenMatrix().Apply(local); }
  // False when the element is scaled to nothing.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  // Edges count as inside.
  bool ContainsScreenPoint(Vector2 screen) const;
  // Screen pixels of the four corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> GetScreenCorners() const;
  // The smallest upright screen rectangle around the corners.
  engine::Rect ScreenBounds() const;

  // The RectTransform of the parent object, if it has one.
  RectTransform* ParentRect() const;
  // The canvas this element is drawn by: the outermost canvas among itself and its parents.
  Canvas* RootCanvas() const;

  // Brings the Transform of this element and every element below it up to date with the layout.
  void ForceUpdateRectTransforms();
  // Folds a move of the Transform into anchoredPosition, then writes the pivot's place back.
  void SyncTransform();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 PendingMove() const;
  void WriteTransform();
  void Changed();
  Canvas* OwnRootCanvas() const;

  Vector2 _anchorMin{0.5F, 0.5F};
  Vector2 _anchorMax{0.5F, 0.5F};
  Vector2 _pivot{0.5F, 0.5F};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0F, 100.0F};
  // The Transform's local position as last written; a difference is a move made by someone else.
  Vector2 _writtenLocalPosition;
};

}  // namespace engine::ui
