// The device setting the game runs under: the screen never dims while it runs.
#pragma once

#include "engine/di/initializable.h"

namespace game {

class SettingsInitializer : public engine::Initializable {
 public:
  void Initialize() override;
};

}  // namespace game
