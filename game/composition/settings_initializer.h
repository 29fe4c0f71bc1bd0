// The device settings the game runs under: the screen never dims while it runs, and a window holds
// 30 frames a second.
#pragma once

#include "engine/di/initializable.h"
#include "engine/di/injectable.h"

namespace engine {
class GameLoop;
}

namespace game {

class SettingsInitializer : public engine::Initializable, public engine::Injectable {
 public:
  static constexpr int TargetFrameRate = 30;

  void Inject(engine::Container& container) override;
  void Initialize() override;

 private:
  engine::GameLoop* _gameLoop = nullptr;
};

}  // namespace game
