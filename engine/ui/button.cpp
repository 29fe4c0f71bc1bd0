#include "engine/ui/button.h"

namespace engine::ui {

void Button::HandlePointerDown(PointerEventData& data) {
  _clickArmed = IsInteractable();
  if (!_clickArmed) return;
  Selectable::HandlePointerDown(data);
  OnPointerDown.Raise();
}

void Button::HandlePointerUp(PointerEventData& data) {
  // Only a press this button accepted has an up to report.
  bool wasPressed = IsPressed();
  Selectable::HandlePointerUp(data);
  if (wasPressed && IsInteractable()) OnPointerUp.Raise();
}

void Button::HandlePointerClick(PointerEventData&) {
  // A press the button refused (it was not interactable then) never turns into a click.
  bool armed = _clickArmed;
  _clickArmed = false;
  if (armed && IsInteractable()) OnClick.Raise();
}

}  // namespace engine::ui
