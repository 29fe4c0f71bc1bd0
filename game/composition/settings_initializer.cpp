/*
 * Initialize makes one static platform call and keeps no state.
 */
#include "game/composition/settings_initializer.h"

#include "engine/platform/platform.h"

namespace game {

void SettingsInitializer::Initialize() { engine::Platform::SetScreenNeverSleeps(true); }

}  // namespace game
