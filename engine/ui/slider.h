// A value between a minimum and a maximum, shown by a fill rectangle that grows with it and a handle
// that sits at it, and set by pressing or dragging a finger along the slider. Values are clamped
// to the range and, with wholeNumbers, rounded (halves to even). OnValueChanged is raised whenever
// the value changes, whether a finger moved it or code set it; SetValueWithoutNotify is silent.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> OnValueChanged;

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  // Changing the range re-clamps the value, which notifies when it moves.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);

  // Both usually lie inside areas that span the slider: the fill is anchored from the start of its
  // parent up to the value, the handle is anchored at the value across its parent.
  RectTransform* FillRect() const { return _fillRect; }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return _handleRect; }
  void SetHandleRect(RectTransform* rect);

  void HandlePointerDown(PointerEventData& data) override;
  void HandleInitializePotentialDrag(PointerEventData& data) override;
  void HandleDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  bool Horizontal() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft; }
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  // The rectangle a finger's position is measured in: the handle's area, else the fill's.
  RectTransform* ClickRect() const;
  void UpdateDrag(Vector2 screenPosition);
  void UpdateVisuals();

  float _minValue = 0.0F;
  float _maxValue = 1.0F;
  bool _wholeNumbers = false;
  float _value = 0.0F;
  Direction _direction = Direction::LeftToRight;
  RectTransform* _fillRect = nullptr;
  RectTransform* _handleRect = nullptr;
  // Where on the handle the finger took hold, so grabbing it off-centre does not make it jump.
  Vector2 _grabOffset;
};

}  // namespace engine::ui
