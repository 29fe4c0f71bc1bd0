/*
 * Flips a cat between two fixed poses on a frame timer; _state0 picks the pose of the coming step,
 * so the first step rests and the second waves.
 */
#include "game/level_ui/ui_cat_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

void UICatCanvas::Update() {
  _timer += scene().time().deltaTime;
  if (_timer < AnimationSpeed) return;
  // The overshoot is dropped: at 0.4 seconds a frame, steps come 0.8 seconds apart.
  _timer = 0.0F;
  if (_parts.armR == nullptr || _parts.armL == nullptr || _parts.tail == nullptr) return;
  float wave = _angle * static_cast<float>(_direction);
  if (_state0) {
    _parts.armR->SetLocalRotation(-wave);
    _parts.armL->SetLocalRotation(wave);
    _parts.tail->SetLocalRotation(TailAngle);
    if (_parts.meowContainer != nullptr) _parts.meowContainer->SetActive(false);
  } else {
    _parts.armR->SetLocalRotation(0.0F);
    _parts.armL->SetLocalRotation(0.0F);
    _parts.tail->SetLocalRotation(0.0F);
    if (_parts.meowContainer != nullptr) _parts.meowContainer->SetActive(true);
  }
  _state0 = !_state0;
}

}  // namespace game
