#include "game/composition/settings_initializer.h"

#include "engine/di/container.h"
#include "engine/loop/game_loop.h"
#include "engine/platform/platform.h"

namespace game {

void SettingsInitializer::Inject(engine::Container& container) { _gameLoop = &container.Resolve<engine::GameLoop>(); }

void SettingsInitializer::Initialize() {
  engine::Platform::SetScreenNeverSleeps(true);
  _gameLoop->SetTargetFrameRate(TargetFrameRate);
}

}  // namespace game
