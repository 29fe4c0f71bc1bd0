#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Followed by the drag velocity each second, so a few frames of a steady drag set the speed and
// a finger that stops before lifting leaves little to glide on.
constexpr float VelocityResponse = 10.0F;
constexpr float SnapDistance = 0.5F;
constexpr float EdgeTolerance = 1e-3F;

float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far content dragged `overStretch` past an edge is allowed to follow: less and less the
// further it goes, never more than the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0F) return 0.0F;
  float pull = (1.0F - 1.0F / (std::fabs(overStretch) * 0.55F / viewSize + 1.0F)) * viewSize;
  return std::copysign(pull, overStretch);
}

// A critically damped approach to target that never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  float omega = 2.0F / std::max(smoothTime, 0.0001F);
  float x = omega * dt;
  float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0F) == (output > target)) {
    output = target;
    velocity = 0.0F;
  }
  return output;
}

// The span [low, low + size] moved so that it covers [viewLow, viewLow + viewSize]; a span no
// bigger than the view lines up with the view's start (the left, or for columns the top).
float CoverOffset(float low, float size, float viewLow, float viewSize, bool alignHigh) {
  float high = low + size;
  float viewHigh = viewLow + viewSize;
  float offset = 0.0F;
  if (size <= viewSize)
    offset = alignHigh ? viewHigh - high : viewLow - low;
  else if (low > viewLow)
    offset = viewLow - low;
  else if (high < viewHigh)
    offset = viewHigh - high;
  // Rounding in the layout's sums leaves specks that are no real overhang.
  return std::fabs(offset) < EdgeTolerance ? 0.0F : offset;
}

}  // namespace

RectTransform& ScrollRect::Viewport() const {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr) throw std::logic_error("ScrollRect on " + gameObject().Name() + " needs a RectTransform");
  return *rect;
}

Rect ScrollRect::ContentBounds(Vector2 contentDelta) const {
  Rect own = _content->Rect();
  Vector2 scale = _content->gameObject().transform().LocalScale();
  Vector2 pivot = _content->LocalPivotPosition() + contentDelta;
  return {pivot.x + own.x * scale.x, pivot.y + own.y * scale.y, own.width * scale.x, own.height * scale.y};
}

Vector2 ScrollRect::OffsetFor(Vector2 contentDelta) const {
  if (_content == nullptr) return {};
  Rect view = Viewport().Rect();
  Rect content = ContentBounds(contentDelta);
  Vector2 offset;
  if (_horizontal) offset.x = CoverOffset(content.x, content.width, view.x, view.width, false);
  if (_vertical) offset.y = CoverOffset(content.y, content.height, view.y, view.height, true);
  return offset;
}

Vector2 ScrollRect::OffsetPastEdges() const { return OffsetFor({}); }

Vector2 ScrollRect::AxisMask(Vector2 v) const { return {_horizontal ? v.x : 0.0F, _vertical ? v.y : 0.0F}; }

bool ScrollRect::PointerInViewport(const PointerEventData& data, Vector2& local) const {
  return Viewport().ScreenPointToLocal(data.position, local);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  if (position == _content->AnchoredPosition()) return;
  _content->SetAnchoredPosition(position);
  OnValueChanged.Raise(position);
}

void ScrollRect::ScrollTo(Vector2 anchoredPosition) {
  if (_content == nullptr) return;
  Vector2 current = _content->AnchoredPosition();
  Vector2 target = current + AxisMask(anchoredPosition - current);
  SetContentPosition(target + OffsetFor(target - current));
  _velocity = {};
  _previousPosition = _content->AnchoredPosition();
}

void ScrollRect::HandleInitializePotentialDrag(PointerEventData&) {
  // A finger laid on a gliding view catches it.
  _pressCaughtGlide = _velocity.Magnitude() > CatchSpeed || OffsetFor({}) != Vector2{};
  _velocity = {};
}

void ScrollRect::HandleBeginDrag(PointerEventData& data) {
  if (_content == nullptr || _dragging || !IsActiveAndEnabled()) return;
  // From where the finger went down, so the spot it pressed stays under it all the way.
  Vector2 local;
  if (!Viewport().ScreenPointToLocal(data.pressPosition, local)) return;
  _dragging = true;
  _dragPointer = data.pointerId;
  _pointerStartLocal = local;
  _contentStartPosition = _content->AnchoredPosition();
  _previousPosition = _contentStartPosition;
}

void ScrollRect::HandleDrag(PointerEventData& data) {
  if (!_dragging || data.pointerId != _dragPointer) return;
  Vector2 local;
  if (!PointerInViewport(data, local)) return;
  Vector2 current = _content->AnchoredPosition();
  Vector2 position = _contentStartPosition + AxisMask(local - _pointerStartLocal);
  Vector2 offset = OffsetFor(position - current);
  position += offset;
  if (_movementType == MovementType::Elastic) {
    // Past an edge the content lags behind the finger, more the further it is pulled.
    Rect view = Viewport().Rect();
    position -= Vector2{RubberDelta(offset.x, view.width), RubberDelta(offset.y, view.height)};
  }
  SetContentPosition(position);
}

void ScrollRect::HandleEndDrag(PointerEventData& data) {
  if (data.pointerId == _dragPointer) _dragging = false;
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
}

void ScrollRect::Update() {
  if (_content == nullptr) return;
  float dt = scene().time().deltaTime;
  if (dt <= 0.0F) return;
  Vector2 position = _content->AnchoredPosition();
  if (_dragging) {
    if (_inertia) {
      Vector2 frameVelocity = (position - _previousPosition) / dt;
      _velocity = Vector2::Lerp(_velocity, frameVelocity, std::min(1.0F, dt * VelocityResponse));
    }
  } else {
    Vector2 offset = OffsetFor({});
    if (_movementType == MovementType::Elastic && offset != Vector2{})
      SpringBack(dt, offset);
    else
      Glide(dt);
  }
  _previousPosition = _content->AnchoredPosition();
}

void ScrollRect::Glide(float dt) {
  if (!_inertia) _velocity = {};
  _velocity = AxisMask(_velocity * std::pow(DecelerationRate, dt));
  for (int axis = 0; axis < 2; ++axis)
    if (std::fabs(AxisOf(_velocity, axis)) < StopSpeed) SetAxis(_velocity, axis, 0.0F);
  Vector2 position = _content->AnchoredPosition();
  Vector2 moved = position + _velocity * dt;
  Vector2 offset = OffsetFor(moved - position);
  if (_movementType == MovementType::Clamped) {
    moved += offset;
    for (int axis = 0; axis < 2; ++axis)
      if (AxisOf(offset, axis) != 0.0F) SetAxis(_velocity, axis, 0.0F);
  }
  SetContentPosition(moved);
}

void ScrollRect::SpringBack(float dt, Vector2 offset) {
  Vector2 position = _content->AnchoredPosition();
  Vector2 moved = position;
  for (int axis = 0; axis < 2; ++axis) {
    float velocity = AxisOf(_velocity, axis);
    if (AxisOf(offset, axis) != 0.0F) {
      float target = AxisOf(position, axis) + AxisOf(offset, axis);
      float next = SmoothDamp(AxisOf(position, axis), target, velocity, Elasticity, dt);
      // The spring only nears the edge; the last fraction of a unit is snapped shut.
      if (std::fabs(next - target) < SnapDistance) {
        next = target;
        velocity = 0.0F;
      }
      SetAxis(moved, axis, next);
    } else {
      velocity = _inertia ? velocity * std::pow(DecelerationRate, dt) : 0.0F;
      SetAxis(moved, axis, AxisOf(position, axis) + velocity * dt);
    }
    SetAxis(_velocity, axis, velocity);
  }
  SetContentPosition(moved);
}

}  // namespace engine::ui
