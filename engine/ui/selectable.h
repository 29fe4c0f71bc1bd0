// The common part of the touchable controls: the interactable switch and the colour tint that shows
// the state (normal, pressed, disabled) on a target graphic, faded over a short time. A control is
// interactable only while its own switch is on, every canvas group above it allows interaction and
// it is active and enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
  Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
  // Brightens or darkens every state's tint at once.
  float colorMultiplier = 1.0F;
  // Seconds of real time from one state's tint to the next.
  float fadeDuration = 0.1F;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool IsInteractable() const;

  // The graphic the state tint goes to; the Graphic on the same object unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
  Transition GetTransition() const { return _transition; }
  void SetTransition(Transition transition) { _transition = transition; }
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }

  bool IsPressed() const { return _pressed; }
  State CurrentState() const;

  void HandlePointerDown(PointerEventData& data) override;
  void HandlePointerUp(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TintFor(State state) const;
  void ApplyTint(bool instant, float deltaTime);

  bool _interactable = true;
  Graphic* _targetGraphic = nullptr;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  bool _pressed = false;
  Color _fadeFrom = Color::White();
  Color _fadeTo = Color::White();
  float _fadeTime = 0.0F;
};

}  // namespace engine::ui
