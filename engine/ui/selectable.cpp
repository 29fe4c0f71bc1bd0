/*
 * Tracks whether an element is held down and tints its target graphic to match. The state is
 * derived afresh on each request, and Update reapplies the tint, so a change in a canvas group
 * shows without any notice. Pointer calls only start a fade; Update moves it on.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::TargetGraphic() const {
  return _targetGraphic != nullptr ? _targetGraphic : gameObject().GetComponent<Graphic>();
}

Selectable::State Selectable::CurrentState() const {
  // Disabled outranks Pressed, so a held element that is blocked shows as disabled.
  if (!IsInteractable()) return State::Disabled;
  return _pressed ? State::Pressed : State::Normal;
}

void Selectable::HandlePointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint(false, 0.0F);
}

void Selectable::HandlePointerUp(PointerEventData&) {
  // Not gated on IsInteractable, so an element blocked while held still lets go.
  _pressed = false;
  ApplyTint(false, 0.0F);
}

void Selectable::OnEnable() { ApplyTint(true, 0.0F); }

void Selectable::OnDisable() {
  _pressed = false;
  ApplyTint(true, 0.0F);
}

void Selectable::Update() { ApplyTint(false, HasScene() ? scene().time().unscaledDeltaTime : 0.0F); }

Color Selectable::TintFor(State state) const {
  Color c = state == State::Pressed    ? _colors.pressedColor
            : state == State::Disabled ? _colors.disabledColor
                                       : _colors.normalColor;
  float m = _colors.colorMultiplier;
  // The multiplier scales alpha too; 0.6 times 2 is clamped to 1.
  return {math::Clamp01(c.r * m), math::Clamp01(c.g * m), math::Clamp01(c.b * m), math::Clamp01(c.a * m)};
}

void Selectable::ApplyTint(bool instant, float deltaTime) {
  Graphic* target = TargetGraphic();
  if (target == nullptr) return;
  if (_transition == Transition::None) {
    target->SetTransitionTint(Color::White());
    return;
  }
  // A disabled component shows as its target would without it.
  Color wanted = IsActiveAndEnabled() ? TintFor(CurrentState()) : Color::White();
  if (wanted != _fadeTo) {
    // Starting from the tint now shown keeps an interrupted fade from jumping.
    _fadeFrom = target->TransitionTint();
    _fadeTo = wanted;
    _fadeTime = 0.0F;
  }
  _fadeTime += deltaTime;
  // A duration of zero or less skips the division; otherwise 0.05 seconds into a 0.1 second fade
  // gives 0.5.
  float t = instant || _colors.fadeDuration <= 0.0F ? 1.0F : math::Clamp01(_fadeTime / _colors.fadeDuration);
  target->SetTransitionTint(Color::Lerp(_fadeFrom, _fadeTo, t));
}

}  // namespace engine::ui
