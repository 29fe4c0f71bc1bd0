// A touchable button. OnPointerDown and OnPointerUp follow the finger that pressed it; OnClick is
// raised when that finger is lifted over the button again. A button that is not interactable
// (itself or through a canvas group) ignores touches and shows its disabled tint.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> OnPointerDown;
  Event<> OnPointerUp;
  Event<> OnClick;

  void HandlePointerDown(PointerEventData& data) override;
  void HandlePointerUp(PointerEventData& data) override;
  void HandlePointerClick(PointerEventData& data) override;

 private:
  bool _clickArmed = false;
};

}  // namespace engine::ui
