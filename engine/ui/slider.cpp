/*
 * Keeps a number inside a range and converts it both ways between a finger's position and the
 * anchors of a fill and a handle. Changes of value end in Set, which clamps, updates the
 * rectangles and then raises the event unless told to be silent. A press or drag goes through
 * UpdateDrag, which turns the screen position into a fraction of ClickRect and hands it to
 * SetNormalizedValue. UpdateVisuals runs the other way, from the value to the anchors.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// The ends are sorted first because std::clamp needs low <= high, while the setters accept a
// minimum above the maximum.
float Slider::ClampValue(float value) const {
  float low = std::min(_minValue, _maxValue);
  float high = std::max(_minValue, _maxValue);
  value = std::clamp(value, low, high);
  if (_wholeNumbers) value = static_cast<float>(math::RoundToInt(value));
  return value;
}

void Slider::Set(float value, bool notify) {
  float clamped = ClampValue(value);
  if (clamped == _value) {
    // The rectangles are refreshed even for an unchanged value, since the range may have moved: 5
    // in 0 to 10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
    return;
  }
  _value = clamped;
  UpdateVisuals();
  if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (_minValue == _maxValue) return 0.0F;
  return math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(math::Lerp(_minValue, _maxValue, normalized)); }

void Slider::SetMinValue(float value) {
  _minValue = value;
  Set(_value, true);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

RectTransform* Slider::ClickRect() const {
  RectTransform* area = _handleRect != nullptr ? _handleRect->ParentRect() : nullptr;
  if (area == nullptr && _fillRect != nullptr) area = _fillRect->ParentRect();
  return area;
}

void Slider::HandlePointerDown(PointerEventData& data) {
  if (!IsInteractable()) return;
  Selectable::HandlePointerDown(data);
  _grabOffset = {};
  if (_handleRect != nullptr && _handleRect->gameObject().ActiveInHierarchy() &&
      _handleRect->ContainsScreenPoint(data.position)) {
    // Held by the handle: keep the finger where it took hold of it.
    Vector2 local;
    if (_handleRect->ScreenPointToLocal(data.position, local)) _grabOffset = local - _handleRect->Rect().Center();
    return;
  }
  // A press beside the handle leaves the offset at zero, so the value jumps to the finger and
  // later drags carry on from there.
  UpdateDrag(data.position);
}

// The event system reads this flag before it starts a drag, so the value follows the finger from
// its first movement.
void Slider::HandleInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::HandleDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::UpdateDrag(Vector2 screenPosition) {
  RectTransform* area = ClickRect();
  if (area == nullptr) return;
  Vector2 local;
  if (!area->ScreenPointToLocal(screenPosition, local)) return;
  Rect rect = area->Rect();
  float length = Horizontal() ? rect.width : rect.height;
  if (length <= 0.0F) return;
  // The handle's units and its area's agree unless the handle itself is scaled, which is rare.
  local -= _grabOffset;
  // In a horizontal area from x = -100 with width 200, a local x of 50 gives 0.75; reversed, that
  // becomes 0.25, or 2.5 in a range of 0 to 10.
  float along = Horizontal() ? (local.x - rect.x) / rect.width : (local.y - rect.y) / rect.height;
  along = math::Clamp01(along);
  SetNormalizedValue(Reversed() ? 1.0F - along : along);
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  // Across the slider both span their whole area; along it they follow the value.
  auto along = [&](float value) {
    return Horizontal() ? std::pair<Vector2, Vector2>{{value, 0.0F}, {value, 1.0F}}
                        : std::pair<Vector2, Vector2>{{0.0F, value}, {1.0F, value}};
  };
  if (_fillRect != nullptr) {
    Image* image = _fillRect->gameObject().GetComponent<Image>();
    // With n at 0.25, a reversed fill spans 0.75 to 1 and a plain one 0 to 0.25.
    float from = Reversed() ? 1.0F - n : 0.0F;
    float to = Reversed() ? 1.0F : n;
    if (image != nullptr && image->GetType() == Image::Type::Filled) {
      // A filled picture shows the value itself and spans the whole area.
      image->SetFillAmount(n);
      from = 0.0F;
      to = 1.0F;
    }
    _fillRect->SetAnchors(along(from).first, along(to).second);
  }
  if (_handleRect != nullptr) {
    auto [low, high] = along(Reversed() ? 1.0F - n : n);
    _handleRect->SetAnchors(low, high);
  }
}

}  // namespace engine::ui
