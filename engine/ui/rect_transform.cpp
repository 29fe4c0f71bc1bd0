/*
 * Works out where an interface element lies from its parent's rectangle and its own anchors,
 * pivot, anchored position and size delta. Sizes and matrices are computed on request by climbing
 * the parents, and an element that owns the root canvas ends the climb, so no stored rectangle can
 * go stale. Setters of anchors, pivot and size end in Changed, which syncs the Transform and marks
 * the layout. _writtenLocalPosition ties the two sides together: any difference between it and the
 * Transform is a move still to be folded in.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {
namespace {

float Get(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }
void Put(Vector2& v, RectTransform::Axis axis, float value) {
  (axis == RectTransform::Axis::Horizontal ? v.x : v.y) = value;
}

}  // namespace

// Changed and OnEnable may have handed the rebuilder a reference to this element, so it is told
// before the element is gone.
RectTransform::~RectTransform() { LayoutRebuilder::Forget(*this); }

// anchoredPosition and sizeDelta stay as they are, so the rectangle itself changes: in a parent
// 400 wide, moving min.x from 0.5 to 0 with max.x at 0.5 and sizeDelta.x at 100 widens it from 100
// to 300.
void RectTransform::SetAnchorMin(Vector2 anchor) {
  if (anchor == _anchorMin) return;
  _anchorMin = anchor;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (anchor == _anchorMax) return;
  _anchorMax = anchor;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == _pivot) return;
  _pivot = pivot;
  Changed();
}

Vector2 RectTransform::PendingMove() const { return gameObject().transform().LocalPosition() - _writtenLocalPosition; }

Vector2 RectTransform::AnchoredPosition() const { return _anchoredPosition + PendingMove(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // An explicit position replaces any move of the Transform made meanwhile.
  _anchoredPosition = position;
  // Makes PendingMove zero before WriteTransform, whose LocalPivotPosition would otherwise add the
  // old move to the new position.
  _writtenLocalPosition = gameObject().transform().LocalPosition();
  WriteTransform();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (size == _sizeDelta) return;
  _sizeDelta = size;
  Changed();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

// Moves the lower-left corner and leaves the upper-right one in place. With sizeDelta 100, pivot
// 0.5 and position 0 on an axis, going from -50 to -30 is a delta of 20: size 80, position 10, and
// OffsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
  Vector2 delta = offset - OffsetMin();
  Vector2 size = _sizeDelta - delta;
  Vector2 position = AnchoredPosition() + Vector2::Scale(delta, Vector2{1.0F, 1.0F} - _pivot);
  _sizeDelta = size;
  SetAnchoredPosition(position);
  // SetAnchoredPosition does not mark the layout, so the new size needs this call as well.
  Changed();
}

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2{1.0F, 1.0F} - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  Vector2 delta = offset - OffsetMax();
  Vector2 size = _sizeDelta + delta;
  Vector2 position = AnchoredPosition() + Vector2::Scale(delta, _pivot);
  _sizeDelta = size;
  SetAnchoredPosition(position);
  Changed();
}

Canvas* RectTransform::OwnRootCanvas() const {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

engine::Rect RectTransform::Rect() const {
  Vector2 size;
  if (const Canvas* canvas = OwnRootCanvas()) {
    size = canvas->CanvasSize();
  } else {
    const RectTransform* parent = ParentRect();
    Vector2 parentSize = parent != nullptr ? Vector2{parent->Rect().width, parent->Rect().height} : Vector2{};
    // In a parent 400 wide, anchors 0 to 1 with sizeDelta -20 give 380. Without a parent rectangle
    // the span is zero and sizeDelta is the whole size.
    size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
  }
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = ParentRect();
  float parentSize = 0.0F;
  if (parent != nullptr) {
    engine::Rect r = parent->Rect();
    parentSize = axis == Axis::Horizontal ? r.width : r.height;
  }
  Vector2 delta = _sizeDelta;
  Put(delta, axis, size - parentSize * (Get(_anchorMax, axis) - Get(_anchorMin, axis)));
  SetSizeDelta(delta);
}

Vector2 RectTransform::LocalPivotPosition() const {
  const RectTransform* parent = ParentRect();
  engine::Rect p = parent != nullptr ? parent->Rect() : engine::Rect{};
  Vector2 low{p.x + _anchorMin.x * p.width, p.y + _anchorMin.y * p.height};
  Vector2 high{p.x + _anchorMax.x * p.width, p.y + _anchorMax.y * p.height};
  // Stretched anchors leave a span instead of a point, and the pivot picks its own fraction of it:
  // a span from -200 to 200 with pivot 0.25 gives -100.
  Vector2 reference = low + Vector2::Scale(high - low, _pivot);
  return reference + AnchoredPosition();
}

Matrix2D RectTransform::LocalToScreenMatrix() const {
  if (const Canvas* canvas = OwnRootCanvas()) return canvas->CanvasToScreenMatrix();
  const Transform& t = gameObject().transform();
  Matrix2D local = Matrix2D::TRS(LocalPivotPosition(), t.LocalRotation(), t.LocalScale());
  // Objects between elements without a RectTransform still move, turn and scale what lies below.
  for (const GameObject* o = gameObject().Parent(); o != nullptr; o = o->Parent()) {
    // The parent's matrix goes on the left, so the element's own placement applies first. The
    // nearest RectTransform above handles the rest of the chain by recursion.
    if (const RectTransform* rect = o->GetComponent<RectTransform>()) return rect->LocalToScreenMatrix() * local;
    const Transform& ot = o->transform();
    local = Matrix2D::TRS(ot.LocalPosition(), ot.LocalRotation(), ot.LocalScale()) * local;
  }
  return local;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  Matrix2D m = LocalToScreenMatrix();
  if (!m.Invertible()) return false;
  local = m.Inverse().Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  // Testing in the element's own units keeps the answer exact for a turned element, where
  // ScreenBounds would take in extra area.
  engine::Rect r = Rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
  Matrix2D m = LocalToScreenMatrix();
  engine::Rect r = Rect();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
          m.Apply({r.x + r.width, r.y})};
}

engine::Rect RectTransform::ScreenBounds() const {
  std::array<Vector2, 4> corners = GetScreenCorners();
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (Vector2 c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = gameObject().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // Climbs to the very top without stopping at the first canvas, so the outermost one wins; null
  // when there is none.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::WriteTransform() {
  if (OwnRootCanvas() != nullptr) return;  // the canvas places itself
  Vector2 local = LocalPivotPosition();
  gameObject().transform().SetLocalPosition(local);
  _writtenLocalPosition = local;
}

void RectTransform::SyncTransform() {
  _anchoredPosition += PendingMove();
  // Must come before WriteTransform: the move is now in _anchoredPosition, and PendingMove would
  // count it a second time. A root canvas needs it too, since WriteTransform returns there without
  // recording anything.
  _writtenLocalPosition = gameObject().transform().LocalPosition();
  WriteTransform();
}

void RectTransform::ForceUpdateRectTransforms() {
  SyncTransform();
  GameObject& object = gameObject();
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (RectTransform* child = object.Child(i).GetComponent<RectTransform>()) child->ForceUpdateRectTransforms();
}

void RectTransform::Changed() {
  SyncTransform();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::OnDisable() {
  // The parent's layout loses a child; this element itself keeps its place.
  if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

}  // namespace engine::ui
