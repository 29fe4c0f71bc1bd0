// Gives the interface button on the same object a click sound.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/injectable.h"
#include "game/services/game_sounds.h"

namespace engine::ui {
class Button;
}

namespace game {

class SoundButton : public engine::Component, public engine::Injectable {
 public:
  explicit SoundButton(bool positive = true) : _positive(positive) {}
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  bool _positive;
  // Starts as the silent sounds, so a click handled before Inject plays nothing instead of going
  // through a null pointer.
  GameSounds* _soundsManager = &GameSounds::Silent();
  engine::ui::Button* _button = nullptr;
  // Given by OnClick.Add in Awake and needed by OnDestroy to remove that same listener;
  // meaningless while _button is null.
  engine::EventHandle _clickHandle = 0;
};

}  // namespace game
