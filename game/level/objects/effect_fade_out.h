// A short-lived effect: its sprite fades to transparent black, then the object goes away.
#pragma once

#include "engine/core/component.h"

namespace game {

class EffectFadeOut : public engine::Component {
 public:
  // Seconds of game time the fade lasts.
  float time = 1.0F;

 protected:
  void Start() override;
};

}  // namespace game
