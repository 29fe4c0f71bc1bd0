/*
 * Awake finds the button beside this component and listens to its clicks; each click plays one of
 * two sounds through the injected GameSounds, and OnDestroy ends the listening.
 */
#include "game/services/sound_button.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"

namespace game {

void SoundButton::Inject(engine::Container& container) { _soundsManager = &container.ResolveOrSilent<GameSounds>(); }

void SoundButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button != nullptr) _clickHandle = _button->OnClick.Add([this] { OnClick(); });
}

void SoundButton::OnDestroy() {
  // Null when Awake found no button, and then no listener was added.
  if (_button != nullptr) _button->OnClick.Remove(_clickHandle);
}

void SoundButton::OnClick() {
  if (_positive)
    _soundsManager->PlayButtonPositive();
  else
    _soundsManager->PlayButtonNegative();
}

}  // namespace game
